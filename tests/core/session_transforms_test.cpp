// The six whole-character transforms and the edge parameter commands.

#include <gtest/gtest.h>

#include "model/polygon_tables.h"
#include "session_test_support.h"

namespace {

using TCommand = bool (TCharacterDocument::*)();

// One vertex before and after one command. The command is held as a pointer to member, so a single
// test body runs all six transforms, and `Name` becomes the suffix of the generated test's name.
struct TTransformCase {
    const char* Name;
    TCommand Command;
    TShortPoint Before;
    TShortPoint After;
};

// The coordinates are 8-bit integers, which a stream would print as characters, hence the casts to
// int.
void PrintTo(const TTransformCase& c, std::ostream* os) {
    *os << c.Name << ": " << int(c.Before.X) << "," << int(c.Before.Y) << " to " << int(c.After.X)
        << "," << int(c.After.Y);
}

class TransformTest : public ::testing::TestWithParam<TTransformCase> {};

// The case's vertex replaces vertex 4, the one no polygon uses, so the square stays whole.
// `Triangle` is laid out behind it so that a record that grew or shrank would also show as a
// changed address.
TEST_P(TransformTest, MovesEveryVertexAndItsMarkerWithoutMovingRecords) {
    const TTransformCase& t = GetParam();
    TCharacter c = SquareWithSpare();
    c.Points[4] = t.Before;
    const TCharacters table = LayOut({c, Triangle()}, false);
    TSessionBench b;
    b.Open(table);
    // `auto` makes a copy here. `Image()` returns a reference to the live bytes, and a reference
    // would change along with the command and make the comparison after `Undo` meaningless.
    const auto image = b.Image();
    const int32_t size = b.Document.Current().Size();

    EXPECT_TRUE((b.Document.*t.Command)());

    const TCharacter& now = b.Document.Current();
    EXPECT_EQ(now.Points[4], t.After);
    // A marker is its vertex plus 128 on both axes, in 32-bit coordinates: FlipX takes (10, 3) to
    // (-11, 3), so the marker lands on (117, 131).
    EXPECT_EQ(b.Interaction.Markers()[4], (TPoint32{t.After.X + 128, t.After.Y + 128}));
    EXPECT_EQ(now.Size(), size);
    for (size_t i = 0; i < CharacterCount; ++i)
        EXPECT_EQ(b.Document.Characters()[i].Address, table[i].Address);
    // The transform moves all five vertices of the character but must be a single undo step.
    EXPECT_EQ(b.HistoryCount(), 1);
    // Written back, then redrawn; the markers are not rebuilt.
    EXPECT_EQ(b.View.Log, (std::vector<std::string>{"draw 0:written"}));
    EXPECT_TRUE(b.ImageReadsAsTable());

    // Undo has to restore both sides: the image bytes and the vertices held in the document's
    // table.
    b.Document.Undo();
    EXPECT_EQ(b.Image(), image);
    EXPECT_EQ(b.Document.Current().Points[4], t.Before);
}

// A flip is the bitwise complement, -1 - v, not a negation: 10 becomes -11 and 0 becomes -1. That
// keeps it inside 8 bits, where negating -128 would not fit. Shifts add or subtract 1 and wrap, so
// -128 shifted up or left is 127. Up means a smaller y.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformTest,
    ::testing::Values(
        TTransformCase{"FlipX10", &TCharacterDocument::FlipX, {10, 3}, {-11, 3}},
        TTransformCase{"FlipXMax", &TCharacterDocument::FlipX, {127, 0}, {-128, 0}},
        TTransformCase{"FlipXZero", &TCharacterDocument::FlipX, {0, 5}, {-1, 5}},
        TTransformCase{"FlipYMin", &TCharacterDocument::FlipY, {4, -128}, {4, 127}},
        TTransformCase{"ShiftUpWraps", &TCharacterDocument::ShiftUp, {1, -128}, {1, 127}},
        TTransformCase{"ShiftDown", &TCharacterDocument::ShiftDown, {1, 5}, {1, 6}},
        TTransformCase{"ShiftLeftWraps", &TCharacterDocument::ShiftLeft, {-128, 2}, {127, 2}},
        TTransformCase{"ShiftRightWraps", &TCharacterDocument::ShiftRight, {127, 2}, {-128, 2}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Every coordinate value, and characters of -1s and of 0s, where a carry or a borrow could run
// on, in characters whose vertices fill whole words of eight bytes (128 vertices) or leave a
// short last one (125): each transform changes just its own coordinate of each vertex, by the 8-bit
// rule worked out here one vertex at a time.
struct TEveryValueCase {
    // `OnX` picks the coordinate the command may change; the other one must come through
    // untouched. `Change` is a step of -1 or 1 for the shifts, while 0 selects the complement,
    // since no shift has a step of 0.
    const char* Name;
    TCommand Command;
    bool OnX;
    int Change;  // 0: complement, else added
};

void PrintTo(const TEveryValueCase& c, std::ostream* os) {
    *os << c.Name;
}

class TransformEveryValue : public ::testing::TestWithParam<TEveryValueCase> {};

TEST_P(TransformEveryValue, ChangesItsOwnCoordinateOfEveryVertex) {
    const TEveryValueCase& t = GetParam();
    // A vertex takes two bytes, so 128 vertices are 256 bytes, or 32 full words, while 125 are 250
    // bytes, or 31 words and 2 bytes over.
    for (const int count : {128, 125})
        for (int pattern = 0; pattern < 4; ++pattern) {
            SCOPED_TRACE(std::to_string(count) + " vertices, pattern " + std::to_string(pattern));
            std::vector<TShortPoint> points;
            for (int i = 0; i < count; ++i) {
                // The casts wrap past 127, so with 128 vertices `even` runs through 0 to 126 and
                // then -128 to -2, and `odd` through the values between. Patterns 0 and 1 swap the
                // two, so between them each coordinate meets all 256 values.
                const auto even = static_cast<int8_t>(2 * i);
                const auto odd = static_cast<int8_t>(2 * i + 1);
                points.push_back(pattern == 0   ? TShortPoint{even, odd}
                                 : pattern == 1 ? TShortPoint{odd, even}
                                 : pattern == 2 ? TShortPoint{-1, -1}
                                                : TShortPoint{0, 0});
            }
            TSessionBench b;
            // The polygon uses only the first three vertices; the rest belong to no polygon and
            // must be transformed all the same.
            b.Open(
                LayOut({CharacterFromCornerBytes(points, {{0, 2, 4}}, 0x11), Triangle()}, false));
            ASSERT_TRUE((b.Document.*t.Command)());
            const TCharacter& now = b.Document.Current();
            // Checked first with an ASSERT, because the loop below indexes `now.Points` by the
            // length of `points`.
            ASSERT_EQ(now.Points.size(), points.size());
            for (size_t i = 0; i < points.size(); ++i) {
                TShortPoint want = points[i];
                // A reference into `want`, so only the chosen coordinate is rewritten. Comparing
                // the whole point then also proves that the other coordinate kept its value.
                int8_t& v = t.OnX ? want.X : want.Y;
                // Worked out on the unsigned byte and cut back to 8 bits: 10 flips to 255 - 10 =
                // 245, which is -11; -128 is 128 unsigned, and 128 - 1 gives 127.
                v = static_cast<int8_t>(t.Change == 0 ? 255 - static_cast<uint8_t>(v)
                                                      : static_cast<uint8_t>(v) + t.Change);
                ASSERT_EQ(now.Points[i], want) << "vertex " << i;
            }
            EXPECT_TRUE(b.ImageReadsAsTable());
        }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TransformEveryValue,
    ::testing::Values(TEveryValueCase{"FlipX", &TCharacterDocument::FlipX, true, 0},
                      TEveryValueCase{"FlipY", &TCharacterDocument::FlipY, false, 0},
                      TEveryValueCase{"ShiftUp", &TCharacterDocument::ShiftUp, false, -1},
                      TEveryValueCase{"ShiftDown", &TCharacterDocument::ShiftDown, false, 1},
                      TEveryValueCase{"ShiftLeft", &TCharacterDocument::ShiftLeft, true, -1},
                      TEveryValueCase{"ShiftRight", &TCharacterDocument::ShiftRight, true, 1}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Complementing twice gives the start value, so the image returns to its old bytes, yet each flip
// is still its own history entry. Vertex 1 starts at (10, -10); after one flip its marker is at
// -11 + 128 = 117.
TEST(Transforms, FlipTwiceGivesBackTheCharacter) {
    TSessionBench b;
    b.Open(LayOut({SquareWithSpare()}, false));
    const auto image = b.Image();
    EXPECT_TRUE(b.Document.FlipX());
    EXPECT_EQ(b.Document.Current().Points[1], (TShortPoint{-11, -10}));
    EXPECT_EQ(b.Interaction.Markers()[1], (TPoint32{117, 118}));
    EXPECT_TRUE(b.Document.FlipX());
    EXPECT_EQ(b.Image(), image);
    EXPECT_EQ(b.HistoryCount(), 2);
}

TEST(Transforms, MoveOnlyTheirOwnAxisOfAMarker) {
    TSessionBench b;
    b.Open(LayOut({SquareWithSpare()}, false));
    // A drag leaves the marker where the pointer put it, away from its vertex.
    b.Interaction.MouseDown(TPressTarget::OnMarker(4), TMouseButton::Left, {}, 0, 0);
    // The pointer moves by 300 from (0, 0), so the marker goes from 128 to 428 without wrapping,
    // while the vertex keeps only 8 bits: 300 - 256 = 44.
    b.Interaction.MouseMove(TPressTarget::OnMarker(4), {}, 300, 300);
    b.Interaction.MouseUp();
    EXPECT_EQ(b.Interaction.Markers()[4], (TPoint32{428, 428}));
    EXPECT_EQ(b.Document.Current().Points[4], (TShortPoint{44, 44}));
    b.Document.ShiftRight();
    // The shift makes the vertex's x 45, and the marker's x is set afresh from it: 45 + 128 = 173.
    // The y stays at the dragged 428; a full rebuild would have put it at 172.
    EXPECT_EQ(b.Interaction.Markers()[4], (TPoint32{173, 428}));
}

// An edge menu prepared by a right press on edge 0 of polygon 0 (the only polygon).
TSessionBench& OpenWithEdge(TSessionBench& b, uint8_t Parameter) {
    // Only edge 0's parameter byte is set by the caller; the other edges keep 0x11. The press at
    // (125, 118) lies on that edge, so the menu's checks are prepared from this byte.
    TCharacter c = SquareWithSpare();
    c.Polygons[0].Parameters[0] = Parameter;
    b.Open(LayOut({c}, false));
    // Edge 0 (black, polygon 0) runs from (118, 118) to (138, 118).
    EXPECT_EQ(b.Interaction.MouseDown(TPressTarget::View(), TMouseButton::Right, {}, 125, 118).Menu,
              TMenuKind::Edge);
    // Drops whatever the press logged, so the tests see only the log of their own commands.
    b.View.Clear();
    return b;
}

// The high half of the parameter byte is the volume flag and the low half the colour. Turning the
// flag off clears the high half, 0x21 to 0x01. Turning it on again writes 1, giving 0x11, so the
// earlier 2 does not come back.
TEST(Add3DVolume, TogglesTheFlagFromTheMenuCheck) {
    TSessionBench b;
    OpenWithEdge(b, 0x21);
    EXPECT_TRUE(b.Interaction.EdgeMenu().VolumeChecked);

    EXPECT_TRUE(b.Interaction.ToggleVolume());
    EXPECT_FALSE(b.Interaction.EdgeMenu().VolumeChecked);
    EXPECT_FALSE(b.Interaction.EdgeMenu().ColorsEnabled);
    EXPECT_EQ(b.Document.Current().Polygons[0].Parameters[0], 0x01);
    EXPECT_EQ(b.View.Log, (std::vector<std::string>{"draw 0:written"}));

    EXPECT_TRUE(b.Interaction.ToggleVolume());
    EXPECT_TRUE(b.Interaction.EdgeMenu().VolumeChecked);
    EXPECT_TRUE(b.Interaction.EdgeMenu().ColorsEnabled);
    EXPECT_EQ(b.Document.Current().Polygons[0].Parameters[0], 0x11);
    EXPECT_EQ(b.HistoryCount(), 2);
    EXPECT_TRUE(b.ImageReadsAsTable());
}

// Menu items count from 1 and colours from 0: item 4 stores colour 3, turning 0x11 into 0x13, and
// `ColorChecked` is indexed by the colour.
TEST(VolumeColor, SetsTheColourOfTheCheckedItem) {
    TSessionBench b;
    OpenWithEdge(b, 0x11);
    EXPECT_TRUE(b.Interaction.ToggleVolumeColor(4));  // "Volume Color 3"
    EXPECT_EQ(b.Document.Current().Polygons[0].Parameters[0], 0x13);
    EXPECT_EQ(b.Interaction.EdgeMenu().ColorChecked,
              (std::array<bool, 5>{false, false, false, true}));
    // Redrawn before the write-back.
    EXPECT_EQ(b.View.Log, (std::vector<std::string>{"draw 0:pending"}));
    EXPECT_TRUE(b.ImageReadsAsTable());
}

// Colour 2 belongs to item 3. Clicking it while checked clears the check but leaves the byte at
// 0x12. The command still records one history entry and redraws once, although no byte of the
// image differs.
TEST(VolumeColor, ClickingTheCheckedItemUnchecksItAndKeepsTheColour) {
    TSessionBench b;
    OpenWithEdge(b, 0x12);
    ASSERT_TRUE(b.Interaction.EdgeMenu().ColorChecked[2]);
    const auto image = b.Image();
    EXPECT_TRUE(b.Interaction.ToggleVolumeColor(3));
    EXPECT_EQ(b.Interaction.EdgeMenu().ColorChecked, (std::array<bool, 5>{}));
    EXPECT_EQ(b.Document.Current().Polygons[0].Parameters[0], 0x12);
    EXPECT_EQ(b.Image(), image);
    EXPECT_EQ(b.HistoryCount(), 1);
    EXPECT_EQ(b.View.Log.size(), 1u);
}

// Colour 7 has no menu item, so nothing is checked. Toggling the flag touches only the high half,
// 0x17 to 0x07 and back, and item 1 then replaces the 7 with colour 0.
TEST(VolumeColor, AnEdgeColourAboveFourStaysUntilAnItemIsChosen) {
    TSessionBench b;
    OpenWithEdge(b, 0x17);
    EXPECT_EQ(b.Interaction.EdgeMenu().ColorChecked, (std::array<bool, 5>{}));
    EXPECT_TRUE(b.Interaction.ToggleVolume());  // flag off
    EXPECT_TRUE(b.Interaction.ToggleVolume());  // flag on again
    EXPECT_EQ(b.Document.Current().Polygons[0].Parameters[0], 0x17);
    EXPECT_TRUE(b.Interaction.ToggleVolumeColor(1));
    EXPECT_EQ(b.Document.Current().Polygons[0].Parameters[0], 0x10);
}

// Each command sets one half of edge 2's byte: 0x11 becomes 0x31 with flag 3, then 0x36 with
// colour 6. The log is cleared in between because the flag is drawn after the write-back and the
// colour before it.
TEST(EdgeParameters, NamedEdgeCommandsSetTheFields) {
    TSessionBench b;
    b.Open(LayOut({SquareWithSpare()}, false));  // parameter bytes 0x11
    EXPECT_TRUE(b.Document.SetVolumeFlag(0, 2, 3));
    EXPECT_EQ(b.View.Log, (std::vector<std::string>{"draw 0:written"}));
    b.View.Clear();
    EXPECT_TRUE(b.Document.SetVolumeColor(0, 2, 6));
    EXPECT_EQ(b.View.Log, (std::vector<std::string>{"draw 0:pending"}));
    EXPECT_EQ(b.Document.Current().Polygons[0].Parameters[2], 0x36);
    EXPECT_EQ(b.HistoryCount(), 2);
    EXPECT_TRUE(b.ImageReadsAsTable());
}

TEST(EdgeParameters, AnEdgeThatDoesNotExistChangesNothing) {
    TSessionBench b;
    b.Open(LayOut({SquareWithSpare()}, false));
    const auto image = b.Image();
    // The only polygon has edges 0 to 3, so each pair breaks exactly one bound, from above or
    // below. The menu commands take the edge from the selection and the document commands from
    // their arguments, so both routes are tried. All of them return true even though nothing is
    // done.
    for (auto [polygon, edge] : {std::pair{1, 0}, {0, 4}, {-1, 0}, {0, -1}}) {
        b.Interaction.Editor.SelectedPolygon = polygon;
        b.Interaction.Editor.SelectedEdge = edge;
        EXPECT_TRUE(b.Interaction.ToggleVolume());
        EXPECT_TRUE(b.Interaction.ToggleVolumeColor(2));
        EXPECT_TRUE(b.Interaction.AddPointAtPress());
        EXPECT_TRUE(b.Document.SetVolumeFlag(polygon, edge, 1));
        EXPECT_TRUE(b.Document.SetVolumeColor(polygon, edge, 1));
        EXPECT_TRUE(b.Document.MoveEdge(polygon, edge, 3, 3));
    }
    EXPECT_EQ(b.Image(), image);
    EXPECT_EQ(b.HistoryCount(), 0);
    EXPECT_TRUE(b.View.Log.empty());
}

}  // namespace
