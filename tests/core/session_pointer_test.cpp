// Presses, drags, releases, arrow keys and the context menus they prepare.

#include <gtest/gtest.h>

#include "case_names.h"
#include "model/polygon_tables.h"
#include "model/view_geometry.h"
#include "session_test_support.h"

namespace {

// The colour the view has where nothing is drawn. A press first looks at the colour under the
// pointer to learn which polygon it means, so a test that claims to press on white checks the
// pixel against this value first.
constexpr uint32_t White = 0xFFFFFFFFu;

// The square's corners are at view pixels (118, 118), (138, 118), (138, 138), (118, 138).
void OpenSquare(TSessionBench& b) {
    // Character 0 is the square with four corners and a spare vertex 4 at (0, 0); character 1 is a
    // triangle, which gives the tests a smaller character to page to. A vertex at (x, y) is drawn
    // at view pixel (x + 128, y + 128), so corner (-10, -10) is at (118, 118).
    b.Open(LayOut({SquareWithSpare(), Triangle()}, false));
}

// Presses on the view itself, in view pixels. Presses on a marker go to MouseDown directly,
// because their coordinates count from the marker's own position.
TPressResult Press(TSessionBench& b, TMouseButton Button, int X, int Y, TModifiers Mods = {}) {
    return b.Interaction.MouseDown(TPressTarget::View(), Button, Mods, X, Y);
}

// A left press on white must leave the whole selection as it was, not just refuse to start a drag.
TEST(LeftPress, OnWhiteChangesNothing) {
    TSessionBench b;
    OpenSquare(b);
    // Values no press in this test could produce, so that a stray write to any of the three fields
    // shows up below.
    b.Interaction.Editor.LastMouseX = 7;
    b.Interaction.Editor.LastMouseY = 9;
    b.Interaction.Editor.SelectedPolygon = 3;
    // Past the flat cap of the top edge (6 pixels wide, columns 118 to 137, rows 115 to 120)
    // and above the right one (rows 118 on): a hit for the edge test, but white.
    ASSERT_EQ(b.Interaction.ViewLayer().At(139, 116), White);
    const TPressResult r = Press(b, TMouseButton::Left, 139, 116);
    EXPECT_EQ(r.Menu, TMenuKind::None);
    EXPECT_EQ(r.Cursor, TCursorRequest::Unchanged);
    EXPECT_EQ(b.Interaction.Editor.LastMouseX, 7);
    EXPECT_EQ(b.Interaction.Editor.LastMouseY, 9);
    EXPECT_EQ(b.Interaction.Editor.SelectedPolygon, 3);
    EXPECT_FALSE(b.Interaction.Editor.DraggingEdge);
}

// Pixel (138, 118) is vertex 1, where edge 0 (vertices 0 to 1) ends and edge 1 (vertices 1 to 2)
// begins. Both are hit, and a left press keeps the later one, edge 1. A right press at the same
// pixel keeps the first, so the two searches cannot be merged without changing one of them.
TEST(LeftPress, NearACornerDragsTheLastEdgeHit) {
    TSessionBench b;
    OpenSquare(b);
    Press(b, TMouseButton::Left, 138, 118);
    EXPECT_TRUE(b.Interaction.Editor.DraggingEdge);
    EXPECT_EQ(b.Interaction.Editor.SelectedPolygon, 0);
    EXPECT_EQ(b.Interaction.Editor.SelectedEdge, 1);
    EXPECT_EQ(b.Interaction.Editor.EdgeStartVertex, 1);
    EXPECT_EQ(b.Interaction.Editor.EdgeEndVertex, 2);
    EXPECT_EQ(b.Interaction.Editor.LastMouseX, 138);
    EXPECT_EQ(b.Interaction.Editor.LastMouseY, 118);
}

TEST(RightPress, NearACornerOpensTheMenuOfTheFirstEdgeHit) {
    TSessionBench b;
    OpenSquare(b);
    EXPECT_EQ(Press(b, TMouseButton::Right, 138, 118).Menu, TMenuKind::Edge);
    EXPECT_EQ(b.Interaction.Editor.SelectedEdge, 0);
    EXPECT_FALSE(b.Interaction.Editor.DraggingEdge);
    // The middle button opens the same menu as the right one. Near vertex 2 the edges 1 and 2 are
    // both in reach, and the first of them, 1, is selected.
    EXPECT_EQ(Press(b, TMouseButton::Middle, 138, 137).Menu, TMenuKind::Edge);
    EXPECT_EQ(b.Interaction.Editor.SelectedEdge, 1);
}

// Unlike a left press, a right press on white goes on: it searches the edges of the polygon
// selected earlier and records the position even when nothing is hit.
TEST(RightPress, OnWhiteSearchesThePolygonPickedBefore) {
    TSessionBench b;
    OpenSquare(b);
    // Row 120 is the last row of the top edge's stroke (rows 115 to 120), so this press picks
    // polygon 0 by its colour. Row 121 is white and too far from the edge for a hit, which gives
    // the menu for empty space.
    EXPECT_EQ(Press(b, TMouseButton::Right, 128, 120).Menu, TMenuKind::Edge);
    EXPECT_EQ(b.Interaction.Editor.SelectedEdge, 0);
    EXPECT_EQ(Press(b, TMouseButton::Right, 128, 121).Menu, TMenuKind::EmptySpace);
    EXPECT_EQ(b.Interaction.Editor.LastMouseX, 128);
    EXPECT_EQ(b.Interaction.Editor.LastMouseY, 121);
}

TEST(Press, APolygonThatDoesNotExistHitsNoEdge) {
    TSessionBench b;
    OpenSquare(b);
    // Pixel (128, 118) lies in the middle of edge 0, so only the painted colour keeps the press
    // from hitting it: the colour names polygon 5, which the square does not have. The selection
    // still takes the 5, and the edge search has to cope with it.
    b.Interaction.PaintViewPixelForTest(128, 118, PolygonColors[5]);
    Press(b, TMouseButton::Left, 128, 118);
    EXPECT_EQ(b.Interaction.Editor.SelectedPolygon, 5);
    EXPECT_FALSE(b.Interaction.Editor.DraggingEdge);
    EXPECT_EQ(Press(b, TMouseButton::Right, 128, 118).Menu, TMenuKind::EmptySpace);
}

struct TCursorCase {
    TModifiers Mods;
    TCursorRequest Cursor;
};

void PrintTo(const TCursorCase& c, std::ostream* os) {
    // Indexed by the numeric value of TCursorRequest, so the texts must stay in the order of that
    // enum.
    static const char* const Cursors[] = {"unchanged", "SizeNS", "SizeWE"};
    *os << (c.Mods.Shift ? "shift " : "") << (c.Mods.Ctrl ? "ctrl " : "")
        << (c.Mods.Shift || c.Mods.Ctrl ? "" : "no modifier ") << "cursor "
        << Cursors[static_cast<int>(c.Cursor)];
}

class EdgeDragCursorTest : public ::testing::TestWithParam<TCursorCase> {};

// The cursor is chosen once, by the modifiers held at the press. With both held, Shift wins and
// gives SizeNS, although a move with both held shifts nothing.
TEST_P(EdgeDragCursorTest, FollowsTheModifiersAtThePress) {
    TSessionBench b;
    OpenSquare(b);
    EXPECT_EQ(Press(b, TMouseButton::Left, 128, 118, GetParam().Mods).Cursor, GetParam().Cursor);
    EXPECT_TRUE(b.Interaction.Editor.DraggingEdge);
}

INSTANTIATE_TEST_SUITE_P(Cases, EdgeDragCursorTest,
                         ::testing::Values(TCursorCase{{false, false}, TCursorRequest::Unchanged},
                                           TCursorCase{{true, false}, TCursorRequest::SizeNS},
                                           TCursorCase{{false, true}, TCursorRequest::SizeWE},
                                           TCursorCase{{true, true}, TCursorRequest::SizeNS}),
                         TPrintedName());

// Each move shifts the edge by the distance from the previous pointer position, not from the
// press, and reads the modifiers afresh. The vertices change at once, while the image is written
// once, at the release.
TEST(EdgeDrag, ShiftAndCtrlLockAnAxisAtEachMove) {
    TSessionBench b;
    OpenSquare(b);
    const auto image = b.Image();
    Press(b, TMouseButton::Left, 128, 118);  // edge 0: vertices 0 and 1

    // Shift: vertical only.
    EXPECT_EQ(b.Interaction.MouseMove(TPressTarget::View(), {true, false}, 131, 121),
              (TPoint32{3, -7}));
    // The pointer went 3 right and 3 down; Shift drops the 3 to the right, so y goes from -10 to
    // -7 and x stays.
    EXPECT_EQ(b.Document.Current().Points[0], (TShortPoint{-10, -7}));
    EXPECT_EQ(b.Document.Current().Points[1], (TShortPoint{10, -7}));
    // Ctrl: horizontal only, from the position of the last move.
    b.Interaction.MouseMove(TPressTarget::View(), {false, true}, 135, 125);
    // From (131, 121) to (135, 125) is 4 each way; Ctrl keeps the horizontal 4, so x goes from -10
    // to -6 and from 10 to 14.
    EXPECT_EQ(b.Document.Current().Points[0], (TShortPoint{-6, -7}));
    EXPECT_EQ(b.Document.Current().Points[1], (TShortPoint{14, -7}));
    EXPECT_EQ(b.Interaction.Markers()[1], (TPoint32{142, 121}));
    // Both: nothing moves, but the position is followed.
    b.Interaction.MouseMove(TPressTarget::View(), {true, true}, 150, 150);
    EXPECT_EQ(b.Interaction.Editor.LastMouseX, 150);
    // Measured from (150, 150), this move is 1 right and 1 up. Had the locked move before it not
    // updated the position, the edge would jump by 16 and 24 instead.
    b.Interaction.MouseMove(TPressTarget::View(), {}, 151, 149);
    EXPECT_EQ(b.Document.Current().Points[0], (TShortPoint{-5, -8}));
    EXPECT_EQ(b.Document.Current().Points[2], (TShortPoint{10, 10}));
    EXPECT_EQ(b.Image(), image);  // nothing written during the drag

    EXPECT_TRUE(b.Interaction.MouseUp());
    EXPECT_FALSE(b.Interaction.Editor.DraggingEdge);
    EXPECT_EQ(b.HistoryCount(), 1);
    EXPECT_EQ(b.View.Log.back(), "draw 0:written");
    EXPECT_TRUE(b.ImageReadsAsTable());
    // A single Undo takes back all the moves of the drag, since they were recorded as one entry.
    b.Document.Undo();
    EXPECT_EQ(b.Image(), image);
}

// Marker coordinates count from the marker's position, and the place inside the marker where it
// was pressed is not subtracted. After a press at (3, 3), a move to (4, 3) therefore shifts the
// vertex by (4, 3) and not by (1, 0), from (0, 0) to (4, 3).
TEST(VertexDrag, TheMarkerCornerJumpsToThePointer) {
    TSessionBench b;
    OpenSquare(b);
    b.Interaction.MouseDown(TPressTarget::OnMarker(4), TMouseButton::Left, {}, 3, 3);
    EXPECT_TRUE(b.Interaction.Editor.DraggingVertex);
    EXPECT_EQ(b.Interaction.Editor.SelectedVertex, 4);
    EXPECT_EQ(b.Interaction.MouseMove(TPressTarget::OnMarker(4), {}, 4, 3), (TPoint32{4, 3}));
    EXPECT_EQ(b.Interaction.Markers()[4], (TPoint32{132, 131}));
    EXPECT_EQ(b.Document.Current().Points[4], (TShortPoint{4, 3}));
    EXPECT_EQ(b.View.Log, (std::vector<std::string>{"draw 0:pending"}));
    EXPECT_TRUE(b.Interaction.MouseUp());
    EXPECT_EQ(b.HistoryCount(), 1);
    EXPECT_TRUE(b.ImageReadsAsTable());
}

// Vertex coordinates are signed bytes: 10 + 120 = 130 is stored as 130 - 256 = -126. The marker
// keeps the unwrapped position, 138 + 120 = 258, beyond the 256 pixel range, so during a drag a
// marker need not match its vertex.
TEST(VertexDrag, WrapsTheVertexButNotTheMarker) {
    TSessionBench b;
    OpenSquare(b);
    b.Interaction.MouseDown(TPressTarget::OnMarker(2), TMouseButton::Left, {}, 0, 0);
    b.Interaction.MouseMove(TPressTarget::OnMarker(2), {}, 120, 0);
    EXPECT_EQ(b.Document.Current().Points[2], (TShortPoint{-126, 10}));
    EXPECT_EQ(b.Interaction.Markers()[2], (TPoint32{258, 138}));
    EXPECT_EQ(b.Interaction.LastCoordinates(), (TPoint32{-126, 10}));
}

// Arrow keys work only while a marker is held, move by one unit, and like a drag leave the history
// alone until the release.
TEST(ArrowKeys, NudgeTheHeldMarkerAndWrapTheVertex) {
    TCharacter c = SquareWithSpare();
    c.Points[4] = {127, 0};
    TSessionBench b;
    b.Open(LayOut({c}, false));
    EXPECT_FALSE(b.Interaction.KeyDown(TArrowKey::Right));  // no marker held

    b.Interaction.MouseDown(TPressTarget::OnMarker(4), TMouseButton::Left, {}, 1, 1);
    EXPECT_TRUE(b.Interaction.KeyDown(TArrowKey::Right));
    // 127 + 1 wraps to -128, while the marker goes on from 255 to 256.
    EXPECT_EQ(b.Document.Current().Points[4], (TShortPoint{-128, 0}));
    EXPECT_EQ(b.Interaction.Markers()[4], (TPoint32{256, 128}));
    EXPECT_EQ(b.Interaction.LastCoordinates(), (TPoint32{-128, 0}));
    EXPECT_TRUE(b.Interaction.KeyDown(TArrowKey::Up));
    EXPECT_TRUE(b.Interaction.KeyDown(TArrowKey::Up));
    EXPECT_TRUE(b.Interaction.KeyDown(TArrowKey::Down));
    EXPECT_TRUE(b.Interaction.KeyDown(TArrowKey::Left));
    // Two up and one down leave y at -1; the step left wraps x back from -128 to 127.
    EXPECT_EQ(b.Document.Current().Points[4], (TShortPoint{127, -1}));
    EXPECT_EQ(b.HistoryCount(), 0);
    // One view update for each of the five accepted keys; the key refused before the press logged
    // nothing.
    EXPECT_EQ(b.View.Log.size(), 5u);
    b.Interaction.MouseUp();
    EXPECT_EQ(b.HistoryCount(), 1);
    EXPECT_TRUE(b.ImageReadsAsTable());
}

// The release of a held marker is written and recorded even when nothing moved, so there is an
// entry to undo although the bytes are equal. The second release finds nothing held and returns
// false without another entry.
TEST(Release, WithoutAMoveStillRecordsOnce) {
    TSessionBench b;
    OpenSquare(b);
    const auto image = b.Image();
    b.Interaction.MouseDown(TPressTarget::OnMarker(0), TMouseButton::Left, {}, 2, 2);
    EXPECT_TRUE(b.Interaction.MouseUp());
    EXPECT_FALSE(b.Interaction.MouseUp());
    EXPECT_EQ(b.HistoryCount(), 1);
    EXPECT_TRUE(b.Document.Rom().CanUndo());
    EXPECT_EQ(b.Image(), image);
    EXPECT_EQ(b.View.Log, (std::vector<std::string>{"draw 0:written"}));
}

TEST(Pointer, MarkerIndexesThatNameNothingAreIgnored) {
    TSessionBench b;
    OpenSquare(b);
    b.Interaction.Editor.SelectedVertex = 2;
    // The square has vertices 0 to 4, so 5 is the first index out of range. Such a press must
    // neither start a drag nor change the selected vertex.
    EXPECT_EQ(b.Interaction.MouseDown(TPressTarget::OnMarker(5), TMouseButton::Left, {}, 0, 0).Menu,
              TMenuKind::None);
    EXPECT_EQ(
        b.Interaction.MouseDown(TPressTarget::OnMarker(9), TMouseButton::Right, {}, 0, 0).Menu,
        TMenuKind::None);
    EXPECT_FALSE(b.Interaction.Editor.DraggingVertex);
    EXPECT_EQ(b.Interaction.Editor.SelectedVertex, 2);
    // With no such marker the coordinates are taken as view pixels: (138 - 128, 120 - 128) gives
    // (10, -8).
    EXPECT_EQ(b.Interaction.MouseMove(TPressTarget::OnMarker(9), {}, 138, 120), (TPoint32{10, -8}));

    // A held vertex that paging took away: moves and keys do nothing.
    b.Interaction.MouseDown(TPressTarget::OnMarker(4), TMouseButton::Left, {}, 0, 0);
    // The vertex stays held across the change of character, and the triangle has no vertex 4.
    // Moves and keys must check the index against the character now shown, and the release still
    // ends the drag and leaves a readable image.
    b.Document.SetCurrentCharacter(1);
    b.Interaction.MouseMove(TPressTarget::OnMarker(4), {}, 5, 5);
    EXPECT_FALSE(b.Interaction.KeyDown(TArrowKey::Left));
    EXPECT_TRUE(b.Interaction.MouseUp());
    EXPECT_TRUE(b.ImageReadsAsTable());
}

// Over the view the status shows the pixel minus 128 on each axis, so (0, 255) gives (-128, 127).
// Over a marker it shows the vertex itself, whatever the place inside the marker. Moving without a
// drag asks the view for no redraw.
TEST(StatusCoordinates, ShowThePointerOrTheRestingMarkersVertex) {
    TSessionBench b;
    OpenSquare(b);
    EXPECT_EQ(b.Interaction.MouseMove(TPressTarget::View(), {}, 0, 255), (TPoint32{-128, 127}));
    EXPECT_EQ(b.Interaction.MouseMove(TPressTarget::View(), {}, 138, 120), (TPoint32{10, -8}));
    EXPECT_EQ(b.Interaction.MouseMove(TPressTarget::OnMarker(1), {}, 3, 3), (TPoint32{10, -10}));
    EXPECT_EQ(b.Interaction.LastCoordinates(), (TPoint32{10, -10}));
    EXPECT_TRUE(b.View.Log.empty());
}

// Each list in Polygons holds corner bytes, and a corner byte is twice the index of its vertex: 8
// names vertex 4. Captions and PolygonIndexes run in parallel, one pair for each menu item, with
// -1 for an item that belongs to no polygon.
struct TMarkerMenuCase {
    std::vector<std::vector<uint8_t>> Polygons;
    int Vertex;
    std::vector<std::string> Captions;
    std::vector<int> PolygonIndexes;
};

void PrintTo(const TMarkerMenuCase& c, std::ostream* os) {
    *os << "vertex " << c.Vertex << " of " << c.Polygons.size() << " polygons gives "
        << c.Captions.size() << " items " << ::testing::PrintToString(c.Captions);
}

class MarkerMenuTest : public ::testing::TestWithParam<TMarkerMenuCase> {};

TEST_P(MarkerMenuTest, OffersOneDeattachPerCornerOrDeletePoint) {
    const TMarkerMenuCase& t = GetParam();
    TSessionBench b;
    b.Open(LayOut({CharacterFromCornerBytes({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}, t.Polygons)},
                  false));
    // Left over from an earlier edge press as far as the session knows; a right press on a marker
    // must select the vertex without touching either value.
    b.Interaction.Editor.LastMouseX = 40;
    b.Interaction.Editor.SelectedEdge = 2;
    EXPECT_EQ(
        b.Interaction.MouseDown(TPressTarget::OnMarker(t.Vertex), TMouseButton::Right, {}, 1, 1)
            .Menu,
        TMenuKind::Marker);
    EXPECT_EQ(b.Interaction.Editor.SelectedVertex, t.Vertex);
    EXPECT_EQ(b.Interaction.Editor.LastMouseX, 40);
    EXPECT_EQ(b.Interaction.Editor.SelectedEdge, 2);
    std::vector<std::string> captions;
    std::vector<int> polygons;
    for (const TMarkerMenuItem& item : b.Interaction.MarkerMenu()) {
        captions.push_back(item.Caption);
        polygons.push_back(item.Polygon);
    }
    EXPECT_EQ(captions, t.Captions);
    EXPECT_EQ(polygons, t.PolygonIndexes);
}

// Uses vertices 1, 2 and 3, so ten copies fill the polygon list without adding menu items for
// vertex 4.
const std::vector<uint8_t> Tri = {2, 4, 6};

// An item is offered for each corner, not each polygon: a polygon that passes vertex 2 twice gives
// two equal items. A vertex no polygon uses gets Delete Point instead. Byte 5 halves to 2 with the
// remainder dropped, so it names vertex 2 as byte 4 does. Polygon 10 is past the named colours, so
// its caption carries the number.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkerMenuTest,
    ::testing::Values(TMarkerMenuCase{{{0, 2, 4}, {2, 4, 6}, {6, 8, 0}},
                                      0,
                                      {"Deattach Black Polygon", "Deattach Green Polygon"},
                                      {0, 2}},
                      TMarkerMenuCase{{{0, 2, 4}, {2, 4, 6}}, 4, {"Delete Point"}, {-1}},
                      TMarkerMenuCase{{{0, 4, 2, 4, 6}},
                                      2,
                                      {"Deattach Black Polygon", "Deattach Black Polygon"},
                                      {0, 0}},
                      // An odd corner byte names the vertex too.
                      TMarkerMenuCase{{{0, 2, 5, 6}}, 2, {"Deattach Black Polygon"}, {0}},
                      // A foreign character with more than ten polygons.
                      TMarkerMenuCase{{Tri, Tri, Tri, Tri, Tri, Tri, Tri, Tri, Tri, Tri, {8, 2, 4}},
                                      4,
                                      {"Deattach Polygon 10"},
                                      {10}}),
    [](const auto& Info) {
        // Test names may hold only letters, digits and underscores, which rules out the text
        // PrintTo writes. The item count has to be part of the name: two of the cases share vertex
        // 2 of one polygon and differ only there.
        const TMarkerMenuCase& c = Info.param;
        return "Vertex" + std::to_string(c.Vertex) + "Of" + std::to_string(c.Polygons.size()) +
               "PolygonsGives" + std::to_string(c.Captions.size()) + "Items";
    });

TEST(MarkerMenu, DeattachFromAPolygonPastTheTenth) {
    TSessionBench b;
    b.Open(LayOut({CharacterFromCornerBytes(
                      {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}},
                      {Tri, Tri, Tri, Tri, Tri, Tri, Tri, Tri, Tri, Tri, {8, 2, 4, 0}})},
                  false));
    b.Interaction.MouseDown(TPressTarget::OnMarker(4), TMouseButton::Right, {}, 0, 0);
    ASSERT_EQ(b.Interaction.MarkerMenu().size(), 1u);
    // The right press chose the vertex, and the menu item supplies the polygon. Only the corner
    // with byte 8 leaves polygon 10; the others keep their order.
    EXPECT_TRUE(b.Interaction.DetachSelectedVertex(b.Interaction.MarkerMenu()[0].Polygon));
    EXPECT_EQ(b.Document.Current().Polygons[10].Points, (std::vector<uint8_t>{2, 4, 0}));
    EXPECT_TRUE(b.ImageReadsAsTable());
}

// What the edge menu shows for one parameter byte. In the cases below the volume is checked when
// the high digit is 1, 2 or 3, and a colour is checked only when the volume is and the low digit
// is 0 to 4: 0x34 checks colour 4, 0x15 checks none, and 0x03 leaves everything off.
struct TEdgeMenuCase {
    uint8_t Parameter;
    bool Checked;
    std::array<bool, 5> Colours;
};

void PrintTo(const TEdgeMenuCase& c, std::ostream* os) {
    *os << "parameter " << Hex(c.Parameter) << (c.Checked ? " checked" : " unchecked");
    for (size_t i = 0; i < c.Colours.size(); ++i)
        if (c.Colours[i])
            *os << " colour " << i;
}

class EdgeMenuTest : public ::testing::TestWithParam<TEdgeMenuCase> {};

TEST_P(EdgeMenuTest, ReflectsTheEdgeParameterByte) {
    TCharacter c = SquareWithSpare();
    // Parameters runs parallel to the edges: entry 0 belongs to the top edge, the one the press at
    // (128, 118) hits.
    c.Polygons[0].Parameters[0] = GetParam().Parameter;
    TSessionBench b;
    b.Open(LayOut({c}, false));
    ASSERT_EQ(Press(b, TMouseButton::Right, 128, 118).Menu, TMenuKind::Edge);
    EXPECT_EQ(b.Interaction.EdgeMenu().VolumeChecked, GetParam().Checked);
    // The colours can be chosen exactly when the volume is checked, even if the byte matches none
    // of the five.
    EXPECT_EQ(b.Interaction.EdgeMenu().ColorsEnabled, GetParam().Checked);
    EXPECT_EQ(b.Interaction.EdgeMenu().ColorChecked, GetParam().Colours);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EdgeMenuTest,
    ::testing::Values(TEdgeMenuCase{0x21, true, {false, true, false, false, false}},
                      TEdgeMenuCase{0x34, true, {false, false, false, false, true}},
                      TEdgeMenuCase{0x03, false, {}}, TEdgeMenuCase{0xC1, false, {}},
                      TEdgeMenuCase{0x15, true, {}}, TEdgeMenuCase{0x26, true, {}},
                      TEdgeMenuCase{0x3F, true, {}}),
    TPrintedName());

TEST(MoveVertex, IsOneEditWithOneHistoryEntry) {
    TSessionBench b;
    OpenSquare(b);
    EXPECT_TRUE(b.Document.MoveVertex(1, -5, 200));
    // The arguments are distances, not a position: 10 - 5 = 5, and -10 + 200 = 190 wraps to -66.
    EXPECT_EQ(b.Document.Current().Points[1], (TShortPoint{5, -66}));
    EXPECT_EQ(b.HistoryCount(), 1);
    EXPECT_FALSE(b.Interaction.Editor.DraggingVertex);
    EXPECT_TRUE(b.ImageReadsAsTable());
}

TEST(MoveEdge, MovesBothVerticesOfTheEdge) {
    TSessionBench b;
    OpenSquare(b);
    // Polygon 0, edge 3, then the distance (2, -1). The last edge runs from the last corner back
    // to the first, so its end vertex has to wrap round to 0.
    EXPECT_TRUE(b.Document.MoveEdge(0, 3, 2, -1));  // from vertex 3 to vertex 0
    const TCharacter& c = b.Document.Current();
    EXPECT_EQ(c.Points[3], (TShortPoint{-8, 9}));
    EXPECT_EQ(c.Points[0], (TShortPoint{-8, -11}));
    EXPECT_EQ(c.Points[1], (TShortPoint{10, -10}));
    // An edit of the document: the entry a drag of the edge makes; the selection is the view's.
    EXPECT_EQ(b.Document.History().Entries().at(0).Command, "Move Edge");
    EXPECT_EQ(b.HistoryCount(), 1);
    EXPECT_FALSE(b.Interaction.Editor.DraggingEdge);
    EXPECT_TRUE(b.ImageReadsAsTable());
}

}  // namespace
