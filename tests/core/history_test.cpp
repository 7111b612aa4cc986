#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rom/bitstream.h"

namespace {

using TBytes = std::vector<uint8_t>;

// The image is 8 bytes; every snapshot covers bytes 2 to 5.
constexpr int32_t RegionAddr = 2;
constexpr int32_t RegionSize = 4;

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
        ASSERT_EQ(rom.UndoList().Count(), static_cast<int>(row.List.size()));
        for (size_t i = 0; i < row.List.size(); ++i) {
            const TUndoInfo& info = rom.UndoList().Get(static_cast<int>(i));
            EXPECT_EQ(info.Address(), RegionAddr);
            EXPECT_EQ(TBytes(info.Buffer(), info.Buffer() + info.Length()), Region(row.List[i]))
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

TEST(EditHistory, EmptySnapshotMovesTheCursorAndWritesNothing) {
    TBitStream rom;
    rom.Assign(S0);
    rom.CreateUndoBuffer(RegionAddr, 0);
    ASSERT_EQ(rom.UndoList().Count(), 1);
    EXPECT_EQ(rom.UndoList().Get(0).Length(), 0);
    rom.ByteStream()[RegionAddr] = 7;
    rom.Undo();
    EXPECT_EQ(rom.UndoIndex(), 0);
    EXPECT_EQ(rom.UndoList().Count(), 2);
    EXPECT_EQ(rom.Bytes()[RegionAddr], 7);
}

TEST(EditHistory, SnapshotPastTheEndIsZerosAndWritesNothingBack) {
    TBitStream rom;
    rom.Assign(S0);
    rom.CreateUndoBuffer(100, 4);
    const TUndoInfo& info = rom.UndoList().Get(0);
    EXPECT_EQ(TBytes(info.Buffer(), info.Buffer() + info.Length()), TBytes(4, 0));
    rom.Undo();
    EXPECT_EQ(rom.Bytes(), S0);
    EXPECT_EQ(rom.Size(), 8);
}

TEST(EditHistory, SnapshotReachingPastTheEndKeepsTheBytesThatExist) {
    TBitStream rom;
    rom.Assign(S1);
    rom.CreateUndoBuffer(6, 4);
    const TUndoInfo& info = rom.UndoList().Get(0);
    EXPECT_EQ(TBytes(info.Buffer(), info.Buffer() + info.Length()), (TBytes{9, 9, 0, 0}));
    rom.ByteStream()[6] = 5;
    rom.ByteStream()[7] = 5;
    rom.Undo();
    EXPECT_EQ(rom.Bytes(), S1);  // restored, and not grown by the two zero bytes
}

TEST(EditHistory, SnapshotOfAnEmptyImageIsZeros) {
    TBitStream rom;
    rom.CreateUndoBuffer(0x474AE, 2898);
    const TUndoInfo& info = rom.UndoList().Get(0);
    EXPECT_EQ(info.Length(), 2898);
    EXPECT_EQ(TBytes(info.Buffer(), info.Buffer() + info.Length()), TBytes(2898, 0));
    rom.Undo();
    EXPECT_EQ(rom.Size(), 0);
}

TEST(EditHistory, ImageShrunkSinceTheSnapshotIsNotGrownByUndo) {
    TBitStream rom;
    rom.Assign(S0);
    Edit(rom, S1);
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

}  // namespace
