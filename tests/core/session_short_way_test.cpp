// The short way an edit is written (the edited record encoded, the records behind it moved) and a
// history step is read (only the records it changed) against the long way (the whole table
// encoded, the whole table read): two sessions run the same random steps, one each way, and
// after every step hold the same image, the same table, the same markers and history, and
// showed the same things. The steps are the random session operations every session test and the
// fuzz driver share: the edits and gestures, Undo and Redo, jumps through the history, a Restore
// of the region of another state, the open of another image, a save and a Paste Character of
// another character's figure or of a record no edit could make.
// Besides, after every step the short way's table is exactly what a full ReadCharacters gives,
// and neither session ever found its cached layout stale.

#include <gtest/gtest.h>

#include "random_source.h"
#include "session_operations.h"
#include "session_snapshot.h"
#include "session_test_support.h"

namespace {

struct TLayoutCase {
    const char* Name;
    bool Header;
    uint32_t Seed;
    // Lays the records out; nothing means the sample as it is (gaps, a shared record).
    TCharacters (*Layout)(bool Header);
};

// Records back to back, the last ending 20 bytes before the end of the bank.
TCharacters Tight(bool Header) {
    TCharacters t = SampleCharacters(Header);
    int32_t at = CharacterRegionEnd(Header) - 20;
    for (size_t i = CharacterCount; i-- > 0;) {
        at -= t[i].Size();
        t[i].Address = at;
    }
    return t;
}

// Table order the reverse of the order in the image, with gaps of varying width.
TCharacters Reversed(bool Header) {
    TCharacters t = SampleCharacters(Header);
    int32_t at = PointerTableOffset(Header) + RomLayout::PointerTableSize + 3;
    for (size_t i = CharacterCount; i-- > 0;) {
        t[i].Address = at;
        at += t[i].Size() + static_cast<int32_t>(i % 4);
    }
    return t;
}

// Records that overlap: characters 6 and 9 are empty records (no vertices, no polygons) made of
// the last five bytes of characters 5 and 8, so edits of those four take the long way.
TCharacters Overlapping(bool Header) {
    TCharacters t = SampleCharacters(Header);
    for (size_t i : {5u, 8u}) {
        TCharacter& host = t[i];
        if (host.PolygonsNumbers.empty())
            continue;
        auto& last = host.PolygonsNumbers.back();
        last = {9, 9, 9, 0, 0, 7, 8, 9};
        TCharacter& tail = t[i + 1];
        tail = TCharacter{};
        tail.Unk1 = {7, 8, 9};
        tail.Address = host.Address + host.Size() - 5;
    }
    return t;
}

// Characters 2, 3 and 4 share one record, as do 10 and 20.
TCharacters Shared(bool Header) {
    TCharacters t = SampleCharacters(Header);
    for (size_t i : {3u, 4u}) {
        const int32_t address = t[2].Address;
        t[i] = t[2];
        t[i].Address = address;
    }
    t[20] = t[10];
    return t;
}

void PrintTo(const TLayoutCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

std::vector<uint8_t> ImageFor(const TLayoutCase& Case) {
    if (!Case.Layout)
        return BuildSampleRom({0x80000, Case.Header, Case.Seed});
    return BuildRomWithCharacters(Case.Layout(Case.Header), {0x80000, Case.Header, Case.Seed});
}

// A session, whose presses pick polygons and edges from the core's drawing as in the window,
// and the driver of its random operations.
struct TDrivenSession {
    TSessionBench Bench;
    TEditingSession& S = Bench.Session;
    TSessionDriver Driver;

    TDrivenSession(bool WholeTable, TRandomSource& Random) : Driver(S, Random) {
        S.SetRewriteWholeTable(WholeTable);
    }
    bool Dragging() const { return Driver.Dragging(); }
};

class ShortWayTest : public ::testing::TestWithParam<TLayoutCase> {};

// Another image to open: another layout, header and filler.
std::vector<uint8_t> OtherImage(const TLayoutCase& Case) {
    const TLayoutCase other{"Other", !Case.Header, Case.Seed + 100, Case.Layout ? nullptr : Tight};
    return ImageFor(other);
}

TEST_P(ShortWayTest, LeavesTheBytesAndTheTableOfTheLongWay) {
    const std::vector<uint8_t> opened = ImageFor(GetParam());
    // One step's choices are drawn once, by the short way, and replayed to the long way.
    TSeededRandom random(GetParam().Seed);
    TRecordingRandom drawn(random);
    TReplayedRandom replayed(drawn.Choices);
    TDrivenSession shortWay(false, drawn), longWay(true, replayed);
    for (TDrivenSession* way : {&shortWay, &longWay}) {
        way->Driver.Images = {opened, OtherImage(GetParam())};
        ASSERT_TRUE(way->Driver.Open(opened, "a.smc"));
    }

    int accepted = 0, refused = 0, steps = 0, lengthChangesAfterJumps = 0, pastes = 0;
    int shapesAccepted = 0, shapesRefused = 0;
    bool jumped = false;
    for (int step = 0; step < 3000; ++step) {
        const TSessionOperation& op = shortWay.Driver.PickOperation();
        drawn.Choices.clear();
        const TCharacters tableBefore = shortWay.S.Characters();
        const int32_t sizeBefore = shortWay.S.Current().Size();
        const bool a = shortWay.Driver.Apply(op);
        replayed.Rewind();
        const bool b = longWay.Driver.Apply(op);
        const std::string where = "step " + std::to_string(step) + ", " + op.Name;
        ASSERT_EQ(a, b) << where;
        ASSERT_EQ(SessionDifferences(shortWay.S, longWay.S), "") << where;
        ASSERT_EQ(shortWay.Bench.View.Log, longWay.Bench.View.Log) << where;
        ASSERT_EQ(shortWay.S.StaleLayoutsFound(), 0) << where;
        ASSERT_EQ(longWay.S.StaleLayoutsFound(), 0) << where;
        const std::string name = op.Name;
        const bool edit = op.Kind == TOperationKind::Edit;
        if (!shortWay.Dragging()) {
            // Names are not in the image: a history step keeps the ones the table had.
            const bool historyStep = !edit && op.Kind != TOperationKind::Browse;
            TCharacters read = historyStep ? tableBefore : shortWay.S.Characters();
            ReadCharacters(shortWay.S.Rom(), shortWay.S.HasCopierHeader(), read);
            ASSERT_EQ(DescribeTable(shortWay.S.Characters()), DescribeTable(read)) << where;
        }
        steps += op.Kind == TOperationKind::History;
        jumped = (jumped || name == "Jump" || name == "Restore") && name != "Open";
        lengthChangesAfterJumps += jumped && a && shortWay.S.Current().Size() != sizeBefore && edit;
        pastes += a && name == "Paste";
        if (name == "Save" && !shortWay.Dragging()) {
            ASSERT_FALSE(shortWay.S.IsModified()) << where;
        }
        accepted += a && edit;
        shapesAccepted += a && (name == "Rotate" || name == "Scale");
        shapesRefused += !a && (name == "Rotate" || name == "Scale");
        refused += !a;
        shortWay.Bench.View.Clear();
        longWay.Bench.View.Clear();
    }
    EXPECT_GT(accepted, 300);
    EXPECT_GT(refused, 0);
    EXPECT_GT(steps, 400);
    // Rotate and Scale both ways: moving every vertex, and refused at the edge.
    EXPECT_GT(shapesAccepted, 20);
    EXPECT_GT(shapesRefused, 5);
    // Edits that changed a record's length after a jump or a restore, the case a stale layout
    // breaks.
    EXPECT_GT(lengthChangesAfterJumps, 20);
    EXPECT_GT(pastes, 20);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ShortWayTest,
                         ::testing::Values(TLayoutCase{"Sample", false, 11, nullptr},
                                           TLayoutCase{"SampleHeader", true, 12, nullptr},
                                           TLayoutCase{"Tight", false, 13, Tight},
                                           TLayoutCase{"TightHeader", true, 14, Tight},
                                           TLayoutCase{"Reversed", false, 15, Reversed},
                                           TLayoutCase{"Overlapping", false, 16, Overlapping},
                                           TLayoutCase{"Shared", true, 17, Shared}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
