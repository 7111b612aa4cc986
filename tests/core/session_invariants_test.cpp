// The invariants of every way the image changes, over random steps on every layout the table can
// have: after each step the session's table is the table read afresh from its image, no byte
// outside the character region changed and the image kept its size; undoing back to the start
// gives the opened bytes. The steps are the random session operations every session test and
// the fuzz driver share: the edits and gestures, Undo and Redo, jumps through the history, a
// Restore of the region of another state, the open of another image, a save and a Paste
// Character of another character's figure or of a record no edit could make.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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
// the last five bytes of characters 5 and 8.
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
    TViewInteraction& S = Bench.Interaction;
    TSessionDriver Driver;

    explicit TDrivenSession(TRandomSource& Random) : Driver(S, Random) {}
    bool Dragging() const { return Driver.Dragging(); }
};

class SessionInvariantsTest : public ::testing::TestWithParam<TLayoutCase> {};

// Where the bytes of Image and Opened differ outside the character region, or "" when they do
// not; a change of size is a difference too.
std::string ChangedOutsideRegion(const std::vector<uint8_t>& Image,
                                 const std::vector<uint8_t>& Opened, bool Header) {
    if (Image.size() != Opened.size())
        return "the size changed from " + std::to_string(Opened.size()) + " to " +
               std::to_string(Image.size());
    const size_t from = static_cast<size_t>(PointerTableOffset(Header));
    const size_t to = std::min(Image.size(), from + RomLayout::CharacterRegionSize);
    for (size_t i = 0; i < Image.size(); ++i) {
        if (i == from)
            i = to;
        if (i < Image.size() && Image[i] != Opened[i])
            return "byte " + std::to_string(i) + " changed";
    }
    return "";
}

// Another image to open: another layout, header and filler.
std::vector<uint8_t> OtherImage(const TLayoutCase& Case) {
    const TLayoutCase other{"Other", !Case.Header, Case.Seed + 100, Case.Layout ? nullptr : Tight};
    return ImageFor(other);
}

TEST_P(SessionInvariantsTest, TheImageHoldsTheTableAndNothingElseChanges) {
    const std::vector<uint8_t> opened = ImageFor(GetParam());
    TSeededRandom random(GetParam().Seed);
    TDrivenSession way(random);
    way.Driver.Images = {opened, OtherImage(GetParam())};
    ASSERT_TRUE(way.Driver.Open(opened, "a.smc"));

    int accepted = 0, refused = 0, steps = 0, lengthChangesAfterJumps = 0, pastes = 0;
    int shapesAccepted = 0, shapesRefused = 0;
    bool jumped = false;
    for (int step = 0; step < 3000; ++step) {
        const TSessionOperation& op = way.Driver.PickOperation();
        const TCharacters tableBefore = way.S.Document().Characters();
        const int32_t sizeBefore = way.S.Document().Current().Size();
        const bool a = way.Driver.Apply(op);
        const std::string where = "step " + std::to_string(step) + ", " + op.Name;
        const std::string name = op.Name;
        const bool edit = op.Kind == TOperationKind::Edit;
        ASSERT_EQ(ChangedOutsideRegion(way.S.Document().Rom().Bytes(), way.Driver.Opened,
                                       way.S.Document().HasCopierHeader()),
                  "")
            << where;
        if (!way.Dragging()) {
            // Names are not in the image: a history step keeps the ones the table had.
            const bool historyStep = !edit && op.Kind != TOperationKind::Browse;
            TCharacters read = historyStep ? tableBefore : way.S.Document().Characters();
            ReadCharacters(way.S.Document().Rom(), way.S.Document().HasCopierHeader(), read);
            ASSERT_EQ(DescribeTable(way.S.Document().Characters()), DescribeTable(read)) << where;
        }
        steps += op.Kind == TOperationKind::History;
        jumped = (jumped || name == "Jump" || name == "Restore") && name != "Open";
        lengthChangesAfterJumps +=
            jumped && a && way.S.Document().Current().Size() != sizeBefore && edit;
        pastes += a && name == "Paste";
        if (name == "Save" && !way.Dragging()) {
            ASSERT_FALSE(way.S.Document().IsModified()) << where;
        }
        accepted += a && edit;
        shapesAccepted += a && (name == "Rotate" || name == "Scale");
        shapesRefused += !a && (name == "Rotate" || name == "Scale");
        refused += !a;
        way.Bench.View.Clear();
    }
    EXPECT_GT(accepted, 300);
    EXPECT_GT(refused, 0);
    EXPECT_GT(steps, 400);
    // Rotate and Scale both ways: moving every vertex, and refused at the edge.
    EXPECT_GT(shapesAccepted, 20);
    EXPECT_GT(shapesRefused, 5);
    // Edits that changed a record's length after a jump or a restore.
    EXPECT_GT(lengthChangesAfterJumps, 20);
    EXPECT_GT(pastes, 20);

    // Back to the start: the last opened image, byte for byte.
    way.S.MouseUp();
    const int entries = way.S.Document().Rom().UndoIndex();
    for (int i = 0; i < entries; ++i)
        way.S.Document().Undo();
    EXPECT_FALSE(way.S.Document().Rom().CanUndo());
    EXPECT_EQ(way.S.Document().Rom().Bytes(), way.Driver.Opened);
}

INSTANTIATE_TEST_SUITE_P(Layouts, SessionInvariantsTest,
                         ::testing::Values(TLayoutCase{"Sample", false, 11, nullptr},
                                           TLayoutCase{"SampleHeader", true, 12, nullptr},
                                           TLayoutCase{"Tight", false, 13, Tight},
                                           TLayoutCase{"TightHeader", true, 14, Tight},
                                           TLayoutCase{"Reversed", false, 15, Reversed},
                                           TLayoutCase{"Overlapping", false, 16, Overlapping},
                                           TLayoutCase{"Shared", true, 17, Shared}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
