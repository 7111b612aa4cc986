/*
 * Runs TBitStream's undo history through edits, undos and redos and compares image, snapshot list,
 * cursor and notifications with expected values. An edit takes its snapshot first and writes
 * second; the first Undo from the newest state also records that state, so Redo can return to it.
 * A fixed table covers the basic walk, small tests the edges, a random walk is matched against a
 * plain list of whole snapshots, and patterned edits cover the forms of stored differences.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "rom/bitstream.h"

namespace {

using TBytes = std::vector<uint8_t>;

// The image is 8 bytes; every snapshot covers bytes 2 to 5.
constexpr int32_t RegionAddr = 2;
constexpr int32_t RegionSize = 4;

// The 9s lie outside the region, so a write that strays past either end of it shows up when whole
// images are compared.
const TBytes S0 = {9, 9, 0, 0, 0, 0, 9, 9};  // before edit A
const TBytes S1 = {9, 9, 1, 1, 1, 1, 9, 9};  // after A
const TBytes C = {9, 9, 2, 2, 2, 2, 9, 9};   // after B
const TBytes AfterC = {9, 9, 3, 3, 3, 3, 9, 9};

TBytes Region(const TBytes& Image) {
    return TBytes(Image.begin() + RegionAddr, Image.begin() + RegionAddr + RegionSize);
}

enum class TStep { EditA, EditB, EditC, Undo, Redo };

struct THistoryRow {
    TStep Step;
    std::vector<TBytes> List;  // the images whose region each snapshot holds, oldest first
    // Equals the size of List right after an edit, when the image in use is not recorded yet;
    // after an Undo or Redo it names the entry the image now matches.
    int32_t Index;
    TBytes Image;
    bool CanUndo;
    bool CanRedo;
    int Notifications;
};

// An edit snapshots the region, then writes its change into the image.
void Edit(TBitStream& Rom, const TBytes& After) {
    Rom.CreateUndoBuffer(RegionAddr, RegionSize);
    Rom.Seek(RegionAddr);
    Rom.WriteBuffer(After.data() + RegionAddr, RegionSize);
}

TEST(EditHistory, StepTable) {
    // After edits A and B the list is {S0, S1} and the cursor 2. The first Undo appends C, moves
    // the cursor to 1 and expects two notifications; later steps expect one, even an Undo at 0 or
    // a Redo at the last entry, which change nothing. Edit C starts from cursor 1: entries from 1
    // on are dropped, S1 is recorded again and the cursor ends at 2.
    const std::vector<THistoryRow> rows = {
        {TStep::EditA, {S0}, 1, S1, true, false, 1},
        {TStep::EditB, {S0, S1}, 2, C, true, false, 1},
        {TStep::Undo, {S0, S1, C}, 1, S1, true, true, 2},  // records c first
        {TStep::Undo, {S0, S1, C}, 0, S0, false, true, 1},
        {TStep::Undo, {S0, S1, C}, 0, S0, false, true, 1},
        {TStep::Redo, {S0, S1, C}, 1, S1, true, true, 1},
        {TStep::Redo, {S0, S1, C}, 2, C, true, false, 1},
        {TStep::Redo, {S0, S1, C}, 2, C, true, false, 1},
        {TStep::Undo, {S0, S1, C}, 1, S1, true, true, 1},
        {TStep::EditC, {S0, S1}, 2, AfterC, true, false, 1},
    };
    // Indexed by the value of TStep, so the order has to follow the enumerators.
    const char* names[] = {"edit A", "edit B", "edit C", "Undo", "Redo"};

    TBitStream rom;
    rom.Assign(S0);
    int notifications = 0;
    TBitStream* sender = nullptr;
    rom.UpdateButtonsState = [&](TBitStream& s) {
        ++notifications;
        sender = &s;
    };
    EXPECT_FALSE(rom.CanUndo());
    EXPECT_FALSE(rom.CanRedo());

    for (size_t r = 0; r < rows.size(); ++r) {
        const THistoryRow& row = rows[r];
        SCOPED_TRACE("row " + std::to_string(r) + ": " + names[static_cast<int>(row.Step)]);
        notifications = 0;
        switch (row.Step) {
            case TStep::EditA:
                Edit(rom, S1);
                break;
            case TStep::EditB:
                Edit(rom, C);
                break;
            case TStep::EditC:
                Edit(rom, AfterC);
                break;
            case TStep::Undo:
                rom.Undo();
                break;
            case TStep::Redo:
                rom.Redo();
                break;
        }
        // Stops here on a mismatch, because the loop below reads entries by index up to the
        // expected size.
        ASSERT_EQ(rom.UndoList().Count(), static_cast<int>(row.List.size()));
        for (size_t i = 0; i < row.List.size(); ++i) {
            EXPECT_EQ(rom.UndoList().Address(static_cast<int>(i)), RegionAddr);
            EXPECT_EQ(rom.UndoList().SnapshotCopy(static_cast<int>(i)), Region(row.List[i]))
                << "snapshot " << i;
        }
        EXPECT_EQ(rom.UndoIndex(), row.Index);
        EXPECT_EQ(rom.Bytes(), row.Image);
        EXPECT_EQ(rom.CanUndo(), row.CanUndo);
        EXPECT_EQ(rom.CanRedo(), row.CanRedo);
        EXPECT_EQ(notifications, row.Notifications);
        EXPECT_EQ(sender, &rom);
    }
    // After edit C a Redo changes nothing.
    rom.Redo();
    EXPECT_EQ(rom.Bytes(), AfterC);
    EXPECT_EQ(rom.UndoIndex(), 2);
}

TEST(EditHistory, RedoRightAfterAnEditChangesNothing) {
    TBitStream rom;
    rom.Assign(S0);
    Edit(rom, S1);
    rom.Redo();
    // The list holds only S0 and the cursor is already 1, so there is no entry ahead for Redo to
    // write.
    EXPECT_EQ(rom.UndoIndex(), rom.UndoList().Count());
    EXPECT_EQ(rom.Bytes(), S1);
}

TEST(EditHistory, WithoutReceiverTheStepsRunSilently) {
    TBitStream rom;
    rom.Assign(S0);
    Edit(rom, S1);
    rom.Undo();
    rom.Redo();
    EXPECT_EQ(rom.Bytes(), S1);
}

TEST(EditHistory, ClearUndoBufferEmptiesWithoutNotifying) {
    TBitStream rom;
    rom.Assign(S0);
    Edit(rom, S1);
    int calls = 0;
    rom.UpdateButtonsState = [&](TBitStream&) { ++calls; };
    rom.ClearUndoBuffer();
    EXPECT_EQ(rom.UndoList().Count(), 0);
    EXPECT_EQ(rom.UndoIndex(), 0);
    EXPECT_EQ(calls, 0);
    rom.Undo();  // nothing to undo: no change, still one notification
    EXPECT_EQ(rom.Bytes(), S1);
    EXPECT_EQ(calls, 1);
}

// The snapshot has length 0, so it has nothing to restore. Undo still records the present state as
// a second entry and takes the cursor from 1 to 0, while the 7 written directly into the image
// stays.
TEST(EditHistory, EmptySnapshotMovesTheCursorAndWritesNothing) {
    TBitStream rom;
    rom.Assign(S0);
    rom.CreateUndoBuffer(RegionAddr, 0);
    ASSERT_EQ(rom.UndoList().Count(), 1);
    EXPECT_EQ(rom.UndoList().Length(0), 0);
    rom.ByteStream()[RegionAddr] = 7;
    rom.Undo();
    EXPECT_EQ(rom.UndoIndex(), 0);
    EXPECT_EQ(rom.UndoList().Count(), 2);
    EXPECT_EQ(rom.Bytes()[RegionAddr], 7);
}

TEST(EditHistory, SnapshotPastTheEndIsZerosAndWritesNothingBack) {
    TBitStream rom;
    rom.Assign(S0);
    // Bytes 100 to 103 lie beyond the 8-byte image. The snapshot keeps its length of 4 and reads
    // as zeros, and Undo must not stretch the image to make room for them.
    rom.CreateUndoBuffer(100, 4);
    EXPECT_EQ(rom.UndoList().SnapshotCopy(0), TBytes(4, 0));
    rom.Undo();
    EXPECT_EQ(rom.Bytes(), S0);
    EXPECT_EQ(rom.Size(), 8);
}

TEST(EditHistory, SnapshotReachingPastTheEndKeepsTheBytesThatExist) {
    TBitStream rom;
    rom.Assign(S1);
    // Covers offsets 6 to 9, of which only 6 and 7 exist: two 9s are kept and two zeros fill the
    // rest. Both real bytes are then overwritten so that Undo has something to restore.
    rom.CreateUndoBuffer(6, 4);
    EXPECT_EQ(rom.UndoList().SnapshotCopy(0), (TBytes{9, 9, 0, 0}));
    rom.ByteStream()[6] = 5;
    rom.ByteStream()[7] = 5;
    rom.Undo();
    EXPECT_EQ(rom.Bytes(), S1);  // restored, and not grown by the two zero bytes
}

TEST(EditHistory, SnapshotOfAnEmptyImageIsZeros) {
    TBitStream rom;
    rom.CreateUndoBuffer(0x474AE, 2898);
    EXPECT_EQ(rom.UndoList().Length(0), 2898);
    EXPECT_EQ(rom.UndoList().SnapshotCopy(0), TBytes(2898, 0));
    rom.Undo();
    EXPECT_EQ(rom.Size(), 0);
}

TEST(EditHistory, ImageShrunkSinceTheSnapshotIsNotGrownByUndo) {
    TBitStream rom;
    rom.Assign(S0);
    Edit(rom, S1);
    // Assign replaces the image but keeps the history. Of the snapshot's bytes 2 to 5 only 2 and 3
    // still exist, so Undo writes two zeros there and drops the rest: {1, 1, 0, 0}.
    rom.Assign(TBytes(4, 1));
    rom.Undo();
    EXPECT_EQ(rom.Bytes(), (TBytes{1, 1, 0, 0}));
}

TEST(EditHistory, EditAfterUndoDropsTheRedoBranch) {
    TBitStream rom;
    rom.Assign(S0);
    Edit(rom, S1);
    Edit(rom, C);
    rom.Undo();
    rom.Undo();
    // The two undos put the cursor at 0 in a list of three. This edit drops all three entries and
    // records S0 afresh, so count and cursor are both 1.
    Edit(rom, AfterC);
    EXPECT_FALSE(rom.CanRedo());
    EXPECT_EQ(rom.UndoList().Count(), 1);
    EXPECT_EQ(rom.UndoIndex(), 1);
    rom.Redo();
    EXPECT_EQ(rom.Bytes(), AfterC);
    rom.Undo();
    EXPECT_EQ(rom.Bytes(), S0);
}

TEST(EditHistory, SnapshotsArmTheModificationCheck) {
    TBitStream rom;
    rom.Assign(S0);
    EXPECT_FALSE(rom.Modified());
    rom.CreateUndoBuffer(100, 4);  // copies nothing
    EXPECT_FALSE(rom.Modified());
    rom.CreateUndoBuffer(0, 4);
    EXPECT_TRUE(rom.Modified());  // romSize 0: register 0 differs from 0xFFFFFFFF
}

// The history keeps only what each entry changed; a plain list of whole snapshots, stepped the
// same way, must give the same image after every step and the same snapshot for every entry.
TEST(EditHistory, KeepsWhatWholeSnapshotsWouldOverRandomSteps) {
    struct TWhole {
        int32_t Address;
        TBytes Bytes;
    };
    TBytes image(1000);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<uint8_t>(i * 7);
    TBitStream rom;
    rom.Assign(image);
    std::vector<TWhole> list;
    int index = 0;
    // Plays CreateUndoBuffer's part on the model. Cutting the list at index first drops the redo
    // branch: at index 1 of 3 entries one remains, the new one becomes the second and index ends
    // at 2.
    const auto take = [&](int32_t Addr, int32_t Size) {
        TBytes bytes(static_cast<size_t>(Size), 0);
        for (int32_t k = 0; k < Size; ++k)
            if (Addr + k >= 0 && Addr + k < static_cast<int32_t>(image.size()))
                bytes[static_cast<size_t>(k)] = image[static_cast<size_t>(Addr + k)];
        list.resize(static_cast<size_t>(index));
        list.push_back({Addr, bytes});
        index = static_cast<int>(list.size());
    };
    const auto writeBack = [&](const TWhole& W) {
        for (size_t k = 0; k < W.Bytes.size(); ++k)
            if (W.Address + static_cast<int64_t>(k) < static_cast<int64_t>(image.size()))
                image[static_cast<size_t>(W.Address) + k] = W.Bytes[k];
    };
    uint32_t x = 77;
    const auto next = [&x](uint32_t Count) {
        // Unsigned arithmetic wraps at 32 bits by definition, and the shift discards the low bits,
        // which repeat with short periods in a generator of this kind. The fixed start makes each
        // run take the same steps, so a failing step can be replayed.
        x = x * 1664525u + 1013904223u;
        return (x >> 8) % Count;
    };
    for (int step = 0; step < 3000; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const uint32_t kind = next(10);
        if (kind < 5) {
            // An edit: mostly of the usual range, now and then of another length.
            const int32_t size = next(8) == 0 ? static_cast<int32_t>(50 + next(3) * 100) : 300;
            // Stream and model both take their snapshot before a byte changes. Writes below may
            // reach offset 399, so after a 50-byte snapshot (100 to 149) some can fall outside it;
            // Undo leaves those in place on both sides.
            rom.CreateUndoBuffer(100, size);
            take(100, size);
            // Every way the image is written: anywhere, within a range said first, through the
            // stream, or replaced whole. The history compares only what it was told is written.
            const uint32_t way = next(4);
            const uint32_t start = 100 + next(300), stride = 1 + next(3), count = next(40);
            for (uint32_t k = 0; k < count && start + k * stride < 400; ++k) {
                const size_t at = start + k * stride;
                // The model changes first and the stream is given the same byte. With way 3 the
                // stream gets nothing in the loop and takes the whole model image afterwards.
                image[at] = static_cast<uint8_t>(next(256));
                const auto first = static_cast<int64_t>(at);
                if (way == 0) {
                    rom.ByteStream()[at] = image[at];
                } else if (way == 1) {
                    // The range is half open, one byte from at, yet the pointer returned still
                    // counts from the start of the image.
                    rom.ByteStream(TByteRange{first, first + 1})[at] = image[at];
                } else if (way == 2) {
                    rom.Seek(first);
                    rom.WriteBuffer(&image[at], 1);
                }
            }
            if (way == 3)
                rom.Assign(image);
        } else if (kind < 8) {
            rom.Undo();
            // Kept because take moves index: with 2 entries and index 2 it records a third and
            // sets index to 3, but Undo has to land on 1, which is k - 1.
            const int k = index;
            if (k > 0) {
                // At the newest entry the image is recorded first, so Redo can come back.
                if (k == static_cast<int>(list.size()))
                    take(list.back().Address, static_cast<int32_t>(list.back().Bytes.size()));
                index = k - 1;
                writeBack(list[static_cast<size_t>(index)]);
            }
        } else {
            rom.Redo();
            // The size is cast to int before subtracting, so an empty list gives -1 and the
            // condition is false instead of comparing with a huge unsigned value.
            if (index < static_cast<int>(list.size()) - 1)
                writeBack(list[static_cast<size_t>(++index)]);
        }
        ASSERT_EQ(rom.Bytes(), image);
        ASSERT_EQ(rom.UndoIndex(), index);
        ASSERT_EQ(rom.UndoList().Count(), static_cast<int>(list.size()));
        if (step % 100 == 99)
            for (int i = 0; i < rom.UndoList().Count(); ++i) {
                ASSERT_EQ(rom.UndoList().Address(i), list[static_cast<size_t>(i)].Address);
                ASSERT_EQ(rom.UndoList().SnapshotCopy(i), list[static_cast<size_t>(i)].Bytes)
                    << "entry " << i;
            }
    }
}

// Every form a difference takes (whole words, only the even or only the odd bytes of each,
// a span ending in the snapshot's short last word, too many words for a difference at all)
// gives back exactly the snapshots taken, through undo and redo.
struct TPatternCase {
    const char* Name;
    int32_t Size;                              // of the snapshot at address 4
    std::vector<std::pair<int, int>> Changes;  // (offset in the snapshot, stride) runs of 12
};

// ctest's names and failures show the case's name, not its bytes (which hold pointers).
void PrintTo(const TPatternCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class DifferenceForms : public ::testing::TestWithParam<TPatternCase> {};

// states[k] is the image after k edits. The first Undo adds the third edit's result to the three
// snapshots, so the closing loop finds four entries and compares each with its state.
TEST_P(DifferenceForms, UndoAndRedoGiveBackEverySnapshot) {
    const TPatternCase& c = GetParam();
    TBytes image(200);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<uint8_t>(i * 13 + 5);
    TBitStream rom;
    rom.Assign(image);
    std::vector<TBytes> states{image};
    for (int edit = 0; edit < 3; ++edit) {
        rom.CreateUndoBuffer(4, c.Size);
        TBytes next = states.back();
        for (const auto& [offset, stride] : c.Changes)
            for (int k = 0; k < 12 && offset + k * stride < c.Size; ++k)
                next[static_cast<size_t>(4 + offset + k * stride)] +=
                    static_cast<uint8_t>(1 + edit);
        // All 200 bytes go in with no range stated, so the stream is not told which of them
        // changed.
        std::copy(next.begin(), next.end(), rom.ByteStream());
        states.push_back(next);
    }
    for (int k = 3; k-- > 0;) {
        rom.Undo();
        ASSERT_EQ(rom.Bytes(), states[static_cast<size_t>(k)]) << "undo to " << k;
    }
    for (int k = 1; k <= 3; ++k) {
        rom.Redo();
        ASSERT_EQ(rom.Bytes(), states[static_cast<size_t>(k)]) << "redo to " << k;
    }
    for (int i = 0; i < rom.UndoList().Count(); ++i) {
        const TBytes& state = states[static_cast<size_t>(i)];
        EXPECT_EQ(rom.UndoList().SnapshotCopy(i),
                  TBytes(state.begin() + 4, state.begin() + 4 + c.Size))
            << "entry " << i;
    }
}

// 160 divides evenly into words of 2, 4 or 8 bytes; 157 is odd, so its last word is short. A run
// stops at the snapshot's end: with offset 156 and stride 1 only one of the twelve bytes is
// changed.
INSTANTIATE_TEST_SUITE_P(
    EditHistory, DifferenceForms,
    ::testing::Values(TPatternCase{"EvenBytes", 160, {{16, 2}}},
                      TPatternCase{"OddBytes", 160, {{17, 2}}},
                      TPatternCase{"WholeWords", 160, {{16, 1}}},
                      TPatternCase{"EvenAndOddInOneSpan", 160, {{16, 2}, {41, 2}}},
                      TPatternCase{"SeparateSpans", 160, {{0, 2}, {80, 3}, {150, 2}}},
                      TPatternCase{"ShortLastWord", 157, {{133, 2}}},
                      TPatternCase{"LastByteOnly", 157, {{156, 1}}},
                      TPatternCase{"TooManyWordsForADifference", 160, {{0, 1}, {40, 1}, {100, 1}}}),
    [](const ::testing::TestParamInfo<TPatternCase>& Info) {
        return std::string(Info.param.Name);
    });

}  // namespace
