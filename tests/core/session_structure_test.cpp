// Add New Point, Add New Polygon, Delete Point and Deattach on hand-made characters.

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "case_names.h"
#include "model/polygon_tables.h"
#include "session_test_support.h"

namespace {

// Every character but the first moved by Delta; the first stays.
void ExpectMovedBehindFirst(const TCharacters& Before, const TCharacters& After, int Delta) {
    // A changed first address would mean the edit relocated the record being edited. Its bytes may
    // grow or shrink, but it stays at its own address and the records behind make way.
    EXPECT_EQ(After[0].Address, Before[0].Address);
    // Delta is signed: 4 after an added point, -2 after a removed unused vertex, 0 when nothing
    // moves. The caller must have laid the edited character out first.
    for (size_t i = 1; i < CharacterCount; ++i)
        EXPECT_EQ(After[i].Address, Before[i].Address + Delta) << "character " << i;
}

// Each table runs on an image with and without a copier header; the edit keeps to the
// character region whichever form the image has.
void ExpectOnlyTheRegionChanged(const TSessionBench& B, const std::vector<uint8_t>& Opened,
                                bool Header) {
    EXPECT_EQ(B.Document.HasCopierHeader(), Header);
    const std::vector<uint8_t>& now = B.Image();
    // Checked before the comparisons below because std::equal takes its length from the first
    // range and would read past a shorter second one. A failed ASSERT leaves this helper only; the
    // calling test carries on.
    ASSERT_EQ(now.size(), Opened.size());
    // The region starts at the pointer table, so pointers may change along with the records.
    // Nothing inside the region is compared here; the tests check that part with
    // ImageReadsAsTable.
    const auto start = static_cast<size_t>(PointerTableOffset(Header));
    const auto end = static_cast<size_t>(CharacterRegionEnd(Header));
    EXPECT_TRUE(std::equal(now.begin(), now.begin() + start, Opened.begin()));
    EXPECT_TRUE(std::equal(now.begin() + end, now.end(), Opened.begin() + end));
}

// Four different parameters, one for each corner, so that a test can tell which one was copied to
// a new corner and whether the others kept their places.
TCharacter SquareWithParameters() {
    TCharacter c = SquareWithSpare();
    c.Polygons[0].Parameters = {0x01, 0x12, 0x23, 0x34};
    return c;
}

// X and Y are the press, 0 to 255; Vertex is the signed coordinate expected from it, the press
// minus 128. Corners holds bytes, not vertex numbers: vertex n is written as 2n.
struct TAddPointCase {
    int Edge;
    int X, Y;
    TShortPoint Vertex;
    std::vector<uint8_t> Corners;
    std::vector<uint8_t> Parameters;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to sit in the namespace of its
// type. The int casts keep byte-sized coordinates from being printed as characters.
void PrintTo(const TAddPointCase& c, std::ostream* os) {
    *os << "edge " << c.Edge << " at " << c.X << "," << c.Y << " gives vertex " << int(c.Vertex.X)
        << "," << int(c.Vertex.Y) << " corners " << Numbers(c.Corners) << " parameters "
        << Numbers(c.Parameters);
}

class AddNewPointTest : public ::testing::TestWithParam<std::tuple<TAddPointCase, bool>> {};

// The edited character comes first and a second one follows, so the insertion has to push
// something along. A new vertex goes to the end of the vertex list, which leaves the existing
// corner bytes valid.
TEST_P(AddNewPointTest, SplitsTheEdgeAndMovesTheRecordsBehind) {
    const auto& [t, header] = GetParam();
    TSessionBench b;
    const TCharacters table = LayOut({SquareWithParameters(), Triangle()}, header);
    b.Open(table, header);
    // A copy, taken before the edit, so that later changes to the image cannot reach it.
    const std::vector<uint8_t> opened = b.Image();
    // AddPointAtPress takes no arguments: polygon, edge and press all come from the Editor, so
    // they must be set before the call.
    b.Interaction.Editor.SelectedPolygon = 0;
    b.Interaction.Editor.SelectedEdge = t.Edge;
    b.Interaction.Editor.LastMouseX = t.X;
    b.Interaction.Editor.LastMouseY = t.Y;

    EXPECT_TRUE(b.Interaction.AddPointAtPress());

    const TCharacter& c = b.Document.Current();
    // Stops the test here if the count is wrong, since Points[5] below would then be out of range.
    ASSERT_EQ(c.PointsCount, 6);
    EXPECT_EQ(c.Points[5], t.Vertex);
    EXPECT_EQ(c.Polygons[0].PointsCount, 5);
    EXPECT_EQ(c.Polygons[0].Points, t.Corners);
    EXPECT_EQ(c.Polygons[0].Parameters, t.Parameters);
    // The record grows by 4 bytes: two for the vertex, one for the corner and one for its
    // parameter.
    ExpectMovedBehindFirst(table, b.Document.Characters(), 4);
    EXPECT_EQ(b.HistoryCount(), 1);
    EXPECT_EQ(b.View.Log, (std::vector<std::string>{"show 0:written"}));
    // One marker for each vertex, so the new vertex must have received one too.
    EXPECT_EQ(b.Interaction.Markers().size(), 6u);
    EXPECT_TRUE(b.ImageReadsAsTable());
    ExpectOnlyTheRegionChanged(b, opened, header);
}

// The square's corners are 0, 2, 4, 6 and the new vertex is number 5, byte 10. It goes in behind
// the corner that starts the edge, and that corner's parameter is doubled: edge 1 starts at byte
// 2, giving 0, 2, 10, 4, 6 with 0x12 twice. The presses 0 and 255 test both ends of the range,
// -128 and 127.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddNewPointTest,
    ::testing::Combine(
        ::testing::Values(
            TAddPointCase{0, 138, 100, {10, -28}, {0, 10, 2, 4, 6}, {0x01, 0x01, 0x12, 0x23, 0x34}},
            TAddPointCase{1, 0, 0, {-128, -128}, {0, 2, 10, 4, 6}, {0x01, 0x12, 0x12, 0x23, 0x34}},
            // The closing edge starts at the last corner: the new corner goes to the end.
            TAddPointCase{
                3, 255, 255, {127, 127}, {0, 2, 4, 6, 10}, {0x01, 0x12, 0x23, 0x34, 0x34}}),
        ::testing::Bool()),
    WithHeaderName([](const auto& Info) {
        // Info.param is the bare case here, not the tuple with the header flag that the test
        // itself receives.
        const TAddPointCase& c = Info.param;
        return WordsName("edge " + std::to_string(c.Edge) + " at " + std::to_string(c.X) + " " +
                         std::to_string(c.Y));
    }));

// The new triangle has no extent yet: its three corners name three separate vertices at one spot,
// which can then be dragged apart. Sharing a single vertex would make them move together.
TEST(AddNewPolygon, AddsATriangleOnThreeEqualVerticesAtThePress) {
    TSessionBench b;
    const TCharacters table = LayOut({SquareWithSpare(), Triangle()}, false);
    b.Open(table);
    // 138 and 100 minus 128 give the vertex 10, -28.
    b.Interaction.Editor.LastMouseX = 138;
    b.Interaction.Editor.LastMouseY = 100;

    EXPECT_TRUE(b.Interaction.AddPolygonAtPress());

    const TCharacter& c = b.Document.Current();
    // Five vertices plus three new ones; existing vertices keep their numbers because the new ones
    // are appended.
    ASSERT_EQ(c.PointsCount, 8);
    for (size_t i = 5; i < 8; ++i)
        EXPECT_EQ(c.Points[i], (TShortPoint{10, -28}));
    ASSERT_EQ(c.PolygonsCount, 2);
    const TPolygon& p = c.Polygons[1];
    EXPECT_EQ(p.Name, "Red Polygon");
    // Vertices 5, 6 and 7, doubled into corner bytes.
    EXPECT_EQ(p.Points, (std::vector<uint8_t>{10, 12, 14}));
    EXPECT_EQ(p.Parameters, (std::vector<uint8_t>{0x21, 0x21, 0x21}));
    EXPECT_EQ(c.PolygonsNumbers[1], (std::array<uint8_t, 8>{}));
    // Of the 21 bytes, six are the three vertices at two bytes each; the other 15 belong to the
    // polygon, three corners and three parameters among them.
    ExpectMovedBehindFirst(table, b.Document.Characters(), 21);
    EXPECT_EQ(b.HistoryCount(), 1);
    // Re-shown before the write-back.
    EXPECT_EQ(b.View.Log, (std::vector<std::string>{"show 0:pending"}));
    EXPECT_TRUE(b.ImageReadsAsTable());
}

// No corner names vertex 1, so only its two bytes go. References above it drop by one vertex,
// which is 2 in a corner byte: 4 becomes 2 and 6 becomes 4, while 0 stays. The second polygon runs
// the other way round to show that corner order is kept.
TEST(DeletePoint, RemovesAnUnusedVertexAndRenumbersTheReferences) {
    TSessionBench b;
    const TCharacters table =
        LayOut({CharacterFromCornerBytes({{1, 1}, {2, 2}, {3, 3}, {4, 4}}, {{0, 4, 6}, {6, 4, 0}})},
               false);
    b.Open(table);
    b.Interaction.Editor.SelectedVertex = 1;

    EXPECT_TRUE(b.Interaction.DeleteSelectedVertex());

    const TCharacter& c = b.Document.Current();
    EXPECT_EQ(c.Points, (std::vector<TShortPoint>{{1, 1}, {3, 3}, {4, 4}}));
    EXPECT_EQ(c.Polygons[0].Points, (std::vector<uint8_t>{0, 2, 4}));
    EXPECT_EQ(c.Polygons[1].Points, (std::vector<uint8_t>{4, 2, 0}));
    ExpectMovedBehindFirst(table, b.Document.Characters(), -2);
    EXPECT_EQ(b.View.Log, (std::vector<std::string>{"show 0:pending"}));
    EXPECT_EQ(b.HistoryCount(), 1);
    EXPECT_TRUE(b.ImageReadsAsTable());
}

// Three vertices are the minimum for a character, whatever its polygons use. Undo is available
// after this rejection although the image is unchanged, unlike the refusal for too few corners,
// which leaves the history empty.
TEST(DeletePoint, OnThreeVerticesIsRejectedButKeepsItsHistoryEntry) {
    TSessionBench b;
    b.Open(LayOut({Triangle()}, false));
    const auto image = b.Image();
    b.Interaction.Editor.SelectedVertex = 0;

    EXPECT_FALSE(b.Interaction.DeleteSelectedVertex());

    EXPECT_EQ(b.View.Messages,
              (std::vector<std::string>{
                  "Minimal vertices count is must be 3!\r\nDelete command rejected!"}));
    EXPECT_EQ(b.View.Log, (std::vector<std::string>{"message"}));
    EXPECT_EQ(b.Image(), image);
    EXPECT_EQ(b.Document.Current().PointsCount, 3);
    EXPECT_TRUE(b.Document.Rom().CanUndo());
}

class DeletePointOutsideTest : public ::testing::TestWithParam<std::tuple<int, bool>> {};

// An index that names no vertex is not a failure: the call returns true, shows the character again
// and adds a history entry, yet leaves image and vertex count alone.
TEST_P(DeletePointOutsideTest, ChangesNothingButReshowsAndRecords) {
    const auto& [vertex, header] = GetParam();
    TSessionBench b;
    b.Open(LayOut({SquareWithSpare()}, header), header);
    EXPECT_EQ(b.Document.HasCopierHeader(), header);
    const auto image = b.Image();
    b.Interaction.Editor.SelectedVertex = vertex;

    EXPECT_TRUE(b.Interaction.DeleteSelectedVertex());

    EXPECT_EQ(b.Image(), image);
    EXPECT_EQ(b.Document.Current().PointsCount, 5);
    EXPECT_EQ(b.View.Log, (std::vector<std::string>{"show 0:written"}));
    EXPECT_EQ(b.HistoryCount(), 1);
}

// The square has vertices 0 to 4, so 5 is the first index past the end; 200 lies far beyond it and
// -1 below the start.
INSTANTIATE_TEST_SUITE_P(Indexes, DeletePointOutsideTest,
                         ::testing::Combine(::testing::Values(5, 200, -1), ::testing::Bool()),
                         WithHeaderName([](const auto& Info) {
                             return WordsName("vertex " + std::to_string(Info.param));
                         }));

// Corners and After are corner bytes before and after. Accepted is the expected return value,
// which is also true when the polygon does not use the vertex; only a refusal gives false.
struct TDeattachCase {
    std::vector<uint8_t> Corners;
    int Vertex;
    std::vector<uint8_t> After;
    bool Accepted;
};

void PrintTo(const TDeattachCase& c, std::ostream* os) {
    *os << "vertex " << c.Vertex << " from corners " << Numbers(c.Corners) << " leaves "
        << Numbers(c.After) << (c.Accepted ? "" : " refused");
}

class DeattachTest : public ::testing::TestWithParam<std::tuple<TDeattachCase, bool>> {};

TEST_P(DeattachTest, RemovesTheFirstCornerOfTheVertex) {
    const auto& [t, header] = GetParam();
    TSessionBench b;
    // Five vertices, though the cases use four at most, so that vertex 4 exists without being a
    // corner.
    TCharacter c = CharacterFromCornerBytes({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}, {t.Corners});
    const TCharacters table = LayOut({c}, header);
    b.Open(table, header);
    const std::vector<uint8_t> opened = b.Image();
    b.Interaction.Editor.SelectedVertex = t.Vertex;

    EXPECT_EQ(b.Interaction.DetachSelectedVertex(0), t.Accepted);

    // Corner bytes, parameters and the stored count must shrink together, because the record is
    // written from all of them. A lost corner therefore costs two bytes, itself and its parameter.
    const TPolygon& p = b.Document.Current().Polygons[0];
    EXPECT_EQ(p.Points, t.After);
    EXPECT_EQ(p.Parameters.size(), t.After.size());
    EXPECT_EQ(p.PointsCount, t.After.size());
    // Detaching takes the vertex out of the polygon but not out of the character, so no other
    // corner needs renumbering.
    EXPECT_EQ(b.Document.Current().PointsCount, 5);
    // The records behind move by what the record actually lost.
    ExpectMovedBehindFirst(
        table, b.Document.Characters(),
        2 * (static_cast<int>(t.After.size()) - static_cast<int>(t.Corners.size())));
    // One entry in each of the cases, including the refused one and the one where the vertex is
    // not used.
    EXPECT_EQ(b.HistoryCount(), 1);
    EXPECT_TRUE(b.ImageReadsAsTable());
    ExpectOnlyTheRegionChanged(b, opened, header);
    if (t.Accepted) {
        EXPECT_TRUE(b.View.Messages.empty());
    } else {
        EXPECT_EQ(b.View.Messages,
                  (std::vector<std::string>{"At least a three vertices must be in polygon!"}));
    }
}

// Vertex 2 is byte 4, so 0, 2, 4, 6 becomes 0, 2, 6 with the remaining bytes unchanged. Byte 3
// names vertex 1 because the vertex number is the byte shifted right by one.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeattachTest,
    ::testing::Combine(
        ::testing::Values(TDeattachCase{{0, 2, 4, 6}, 2, {0, 2, 6}, true},
                          // Only the first of two corners naming the vertex goes.
                          TDeattachCase{{0, 2, 4, 2, 6}, 1, {0, 4, 2, 6}, true},
                          // An odd corner byte names the vertex too.
                          TDeattachCase{{0, 3, 4, 6}, 1, {0, 4, 6}, true},
                          // A vertex the polygon does not use: nothing happens, silently.
                          TDeattachCase{{0, 2, 4, 6}, 4, {0, 2, 4, 6}, true},
                          // Three corners: refused, and nothing moves.
                          TDeattachCase{{0, 2, 4}, 1, {0, 2, 4}, false}),
        ::testing::Bool()),
    WithHeaderName(TPrintedName()));

// Both polygons use vertex 2, byte 4, but only polygon 1, the one passed in, may lose it.
TEST(DeattachPolygon, AffectsOnlyTheNamedPolygon) {
    TSessionBench b;
    b.Open(LayOut(
        {CharacterFromCornerBytes({{0, 0}, {1, 1}, {2, 2}, {3, 3}}, {{0, 2, 4, 6}, {6, 4, 2, 0}})},
        false));
    b.Interaction.Editor.SelectedVertex = 2;
    EXPECT_TRUE(b.Interaction.DetachSelectedVertex(1));
    EXPECT_EQ(b.Document.Current().Polygons[0].Points, (std::vector<uint8_t>{0, 2, 4, 6}));
    EXPECT_EQ(b.Document.Current().Polygons[1].Points, (std::vector<uint8_t>{6, 2, 0}));
    EXPECT_EQ(b.View.Log, (std::vector<std::string>{"show 0:pending"}));
}

// An unknown polygon is passed over earlier than an unused vertex: the call still returns true,
// but there is no history entry and nothing is shown again.
TEST(DeattachPolygon, OfAPolygonThatDoesNotExistDoesNothing) {
    TSessionBench b;
    b.Open(LayOut({SquareWithSpare()}, false));
    const auto image = b.Image();
    b.Interaction.Editor.SelectedVertex = 1;
    // The square has only polygon 0. Since a character can hold ten polygons, 9 is the last index
    // possible at all and 10 the first beyond it.
    for (int polygon : {1, 9, 10, -1})
        EXPECT_TRUE(b.Interaction.DetachSelectedVertex(polygon));
    EXPECT_EQ(b.Image(), image);
    EXPECT_EQ(b.HistoryCount(), 0);
    EXPECT_TRUE(b.View.Log.empty());
}

// Deleting a vertex that polygons use takes every corner naming it and moves the records
// behind by the whole shrinkage.
struct TDeleteUsedCase {
    // One list of corner bytes for each polygon. After has the same number of lists, as deleting a
    // vertex removes corners but no polygon.
    std::vector<std::vector<uint8_t>> Polygons;
    int Vertex;
    std::vector<std::vector<uint8_t>> After;
};

void PrintTo(const TDeleteUsedCase& c, std::ostream* os) {
    *os << "vertex " << c.Vertex << " from polygons";
    for (size_t k = 0; k < c.Polygons.size(); ++k)
        *os << (k ? " and " : " ") << Numbers(c.Polygons[k]);
    *os << " leaves";
    for (size_t k = 0; k < c.After.size(); ++k)
        *os << (k ? " and " : " ") << Numbers(c.After[k]);
}

class DeleteUsedVertexTest : public ::testing::TestWithParam<std::tuple<TDeleteUsedCase, bool>> {};

TEST_P(DeleteUsedVertexTest, RemovesItsCornersAndRelocatesByTheActualChange) {
    const auto& [t, header] = GetParam();
    TSessionBench b;
    const TCharacters table = LayOut(
        {CharacterFromCornerBytes({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}, t.Polygons)}, header);
    b.Open(table, header);
    const std::vector<uint8_t> opened = b.Image();
    // Must be read before the deletion. The expected move is then the real difference in size,
    // which depends on how many corners went: 2 bytes for the vertex and 2 more for each corner.
    const int sizeBefore = b.Document.Current().Size();
    b.Interaction.Editor.SelectedVertex = t.Vertex;

    EXPECT_TRUE(b.Interaction.DeleteSelectedVertex());

    const TCharacter& c = b.Document.Current();
    ASSERT_EQ(c.Polygons.size(), t.After.size());
    for (size_t k = 0; k < t.After.size(); ++k)
        EXPECT_EQ(c.Polygons[k].Points, t.After[k]) << "polygon " << k;
    ExpectMovedBehindFirst(table, b.Document.Characters(), c.Size() - sizeBefore);
    EXPECT_TRUE(b.ImageReadsAsTable());
    ExpectOnlyTheRegionChanged(b, opened, header);
    // A corner that escaped renumbering could name a vertex past the shortened list. Shifting
    // right by one gives the vertex for odd bytes as well.
    for (const TPolygon& p : c.Polygons)
        for (uint8_t r : p.Points)
            EXPECT_LT(r >> 1, c.PointsCount);
}

// In the first case vertex 2 is byte 4: it leaves both polygons, then 6 becomes 4 and 8 becomes 6,
// so 2, 4, 8, 6 ends as 2, 6, 4. The record shrinks by 6 bytes. In the last case the highest
// vertex goes, so nothing is renumbered.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteUsedVertexTest,
    ::testing::Combine(
        ::testing::Values(TDeleteUsedCase{{{0, 2, 4, 6}, {2, 4, 8, 6}}, 2, {{0, 2, 4}, {2, 6, 4}}},
                          TDeleteUsedCase{{{0, 2, 4, 2, 6}}, 1, {{0, 2, 4}}},
                          // Odd byte 5 names vertex 2, so it goes rather than being renumbered.
                          TDeleteUsedCase{{{0, 2, 5, 6, 8}}, 2, {{0, 2, 4, 6}}},
                          TDeleteUsedCase{
                              {{0, 2, 4, 6}, {6, 8, 0, 2}}, 4, {{0, 2, 4, 6}, {6, 0, 2}}}),
        ::testing::Bool()),
    WithHeaderName([](const auto& Info) {
        // The vertex alone would not do as a name: two cases delete vertex 2, and GoogleTest needs
        // distinct names within a suite.
        std::string words = "vertex " + std::to_string(Info.param.Vertex) + " from";
        for (const auto& polygon : Info.param.Polygons)
            words += " polygon " + Numbers(polygon);
        return WordsName(words);
    }));

// One polygon that is too small refuses the whole deletion. In the first set 0, 2, 4 would keep
// two corners although the other polygon does not use vertex 1; in the second, four corners are
// not enough because two of them name the vertex.
TEST(DeletePoint, RefusedWhenAPolygonWouldKeepFewerThanThreeCorners) {
    for (const auto& polygons : std::vector<std::vector<std::vector<uint8_t>>>{
             {{0, 2, 4}, {0, 4, 6, 8}}, {{0, 2, 4, 2}}}) {
        TSessionBench b;
        const TCharacters table = LayOut(
            {CharacterFromCornerBytes({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}, polygons)}, false);
        b.Open(table);
        const auto image = b.Image();
        b.Interaction.Editor.SelectedVertex = 1;

        EXPECT_FALSE(b.Interaction.DeleteSelectedVertex());

        EXPECT_EQ(b.View.Messages,
                  (std::vector<std::string>{"At least a three vertices must be in polygon!"}));
        EXPECT_EQ(b.Image(), image);
        EXPECT_TRUE(SameTable(b.Document.Characters(), table));
        EXPECT_EQ(b.HistoryCount(), 0);
    }
}

// A corner byte reaches vertex 127 at most, since 255 shifted right is 127. Vertices beyond that
// can exist but no corner can name them, so deleting one must leave the corners as they are.
TEST(DeletePoint, OfAnUnusedVertexPast127LeavesOtherCorners) {
    std::vector<TShortPoint> points(131);
    for (size_t i = 0; i < points.size(); ++i)
        points[i] = {static_cast<int8_t>(i), 0};
    TSessionBench b;
    b.Open(LayOut({CharacterFromCornerBytes(points, {{0, 2, 4, 6}})}, false));
    b.Interaction.Editor.SelectedVertex = 130;  // 130 x 2 mod 256 would be the byte of vertex 2

    EXPECT_TRUE(b.Interaction.DeleteSelectedVertex());

    EXPECT_EQ(b.Document.Current().PointsCount, 130);
    EXPECT_EQ(b.Document.Current().Polygons[0].Points, (std::vector<uint8_t>{0, 2, 4, 6}));
    EXPECT_TRUE(b.ImageReadsAsTable());
}

// All vertices lie at 0, 0 and all polygons are the same triangle on vertices 0, 1 and 2, so Count
// must be at least 3. Only the counts matter to the limit tests.
TCharacter WithVertices(int Count, int Polygons = 1) {
    std::vector<TShortPoint> points(static_cast<size_t>(Count));
    std::vector<std::vector<uint8_t>> polygons(static_cast<size_t>(Polygons),
                                               std::vector<uint8_t>{0, 2, 4});
    return CharacterFromCornerBytes(points, polygons);
}

// Vertices and Polygons are the counts before the edit.
struct TLimitCase {
    int Vertices;
    int Polygons;
    bool AddPolygon;  // else Add New Point
    bool Accepted;
};

void PrintTo(const TLimitCase& c, std::ostream* os) {
    *os << (c.AddPolygon ? "add polygon to " : "add point to ") << c.Vertices << " vertices "
        << c.Polygons << " polygons " << (c.Accepted ? "accepted" : "refused");
}

class AddLimitTest : public ::testing::TestWithParam<std::tuple<TLimitCase, bool>> {};

// Press and selection are left as the bench sets them up, since the limits depend on counts alone.
// A refusal must leave image, table and history untouched and show one message.
TEST_P(AddLimitTest, RefusesWhatACornerByteOrTheNamesCannotHold) {
    const auto& [t, header] = GetParam();
    TSessionBench b;
    const TCharacters table = LayOut({WithVertices(t.Vertices, t.Polygons)}, header);
    b.Open(table, header);
    const auto image = b.Image();

    const bool accepted =
        t.AddPolygon ? b.Interaction.AddPolygonAtPress() : b.Interaction.AddPointAtPress();

    EXPECT_EQ(accepted, t.Accepted);
    if (t.Accepted) {
        EXPECT_EQ(b.HistoryCount(), 1);
        EXPECT_TRUE(b.View.Messages.empty());
        const TCharacter& c = b.Document.Current();
        for (const TPolygon& p : c.Polygons)
            for (uint8_t r : p.Points)
                EXPECT_LT(r >> 1, c.PointsCount);
        // The name follows from the polygon's position, so the table of names sets how many
        // polygons can be added.
        if (t.AddPolygon) {
            EXPECT_EQ(c.Polygons.back().Name, PolygonNames[c.Polygons.size() - 1]);
        }
    } else {
        ASSERT_EQ(b.View.Messages.size(), 1u);
        EXPECT_NE(b.View.Messages[0].find("refused"), std::string::npos);
        EXPECT_EQ(b.HistoryCount(), 0);
        EXPECT_EQ(b.Image(), image);
        EXPECT_TRUE(SameTable(b.Document.Characters(), table));
        EXPECT_EQ(b.View.Log, (std::vector<std::string>{"message"}));
    }
    EXPECT_TRUE(b.ImageReadsAsTable());
    ExpectOnlyTheRegionChanged(b, image, header);
}

// A new vertex gets the old count as its number. From 127 vertices that is 127, byte 254, which
// fits; from 128 it would be 256, which does not. A polygon takes three numbers: from 125 the last
// is 127, from 126 it is 128. Nine polygons leave room for a tenth, ten do not.
INSTANTIATE_TEST_SUITE_P(Cases, AddLimitTest,
                         ::testing::Combine(::testing::Values(TLimitCase{127, 1, false, true},
                                                              TLimitCase{128, 1, false, false},
                                                              TLimitCase{125, 1, true, true},
                                                              TLimitCase{126, 1, true, false},
                                                              TLimitCase{3, 9, true, true},
                                                              TLimitCase{3, 10, true, false}),
                                            ::testing::Bool()),
                         WithHeaderName(TPrintedName()));

TEST(EditRefusal, ARecordGrowingPastTheBankEndChangesNothing) {
    for (bool header : {false, true}) {
        for (bool addPolygon : {false, true}) {
            // Character 1 is stored last and ends exactly at the end of bank $08; growing
            // character 0 would push it out.
            TCharacters table = LayOut({SquareWithSpare(), Triangle()}, header);
            // Overrides the address from LayOut before the image is built, so that not even the 4
            // bytes of an added point fit behind character 0.
            table[1].Address = CharacterRegionEnd(header) - table[1].Size();
            TSessionBench b;
            b.Open(table, header);
            const auto image = b.Image();
            const TCharacters before = b.Document.Characters();

            const bool accepted =
                addPolygon ? b.Interaction.AddPolygonAtPress() : b.Interaction.AddPointAtPress();

            EXPECT_FALSE(accepted);
            ASSERT_EQ(b.View.Messages.size(), 1u);
            // Searching backwards from position 0 can match only at the start, so this tests the
            // beginning of the message.
            EXPECT_EQ(b.View.Messages[0].rfind("Edit refused", 0), 0u) << b.View.Messages[0];
            EXPECT_EQ(b.View.Log, (std::vector<std::string>{"message"}));
            EXPECT_EQ(b.Image(), image);
            EXPECT_TRUE(SameTable(b.Document.Characters(), before));
            EXPECT_EQ(b.Document.Current().Polygons.size(), before[0].Polygons.size());
            EXPECT_EQ(b.HistoryCount(), 0);
            // A refused edit must not mark the document as changed either.
            EXPECT_FALSE(b.Document.IsModified());
        }
    }
}

// The bad record belongs to character 7, yet edits of character 0 are refused, even FlipX and
// MoveVertex, which do not change a record's length.
TEST(EditRefusal, AForeignRecordOutsideTheRegionRefusesEveryEdit) {
    TCharacters table = LayOut({SquareWithSpare(), Triangle()}, false);
    TSessionBench b;
    auto image = ImageOf(table, false);
    // Character 7's pointer leads into the pointer table itself.
    const int32_t entry = PointerTableOffset(false) + 7 * 2;
    const uint16_t pointer = AddressToPointer(PointerTableOffset(false), false);
    image[static_cast<size_t>(entry)] = static_cast<uint8_t>(pointer & 0xFF);
    image[static_cast<size_t>(entry) + 1] = static_cast<uint8_t>(pointer >> 8);
    b.Open(image);
    const TCharacters before = b.Document.Characters();

    EXPECT_FALSE(b.Document.FlipX());
    // Vertex 4 is the square's spare one, used by no polygon, so the refusal cannot come from the
    // minimum number of corners.
    b.Interaction.Editor.SelectedVertex = 4;
    EXPECT_FALSE(b.Interaction.DeleteSelectedVertex());
    EXPECT_FALSE(b.Document.MoveVertex(0, 5, 5));

    EXPECT_EQ(b.View.Messages.size(), 3u);
    EXPECT_EQ(b.Image(), image);
    EXPECT_TRUE(SameTable(b.Document.Characters(), before));
    EXPECT_EQ(b.HistoryCount(), 0);
    // The refused drag put the vertex and its marker back.
    EXPECT_EQ(b.Interaction.Markers()[0], (TPoint32{118, 118}));
}

// Characters 1 and 2 share one record. Sharing works here because both are the same triangle. The
// edit goes in through character 1 when adding a polygon and through character 2 when flipping, so
// both directions are covered.
TEST(SharedAddress, AnEditOfOneIsAnEditOfBoth) {
    TCharacters table = LayOut({SquareWithSpare(), Triangle(), Triangle()}, false);
    table[2].Address = table[1].Address;
    for (bool addPolygon : {false, true}) {
        TSessionBench b;
        b.Open(table);
        b.Document.SetCurrentCharacter(addPolygon ? 1 : 2);
        const bool accepted = addPolygon ? b.Interaction.AddPolygonAtPress() : b.Document.FlipX();
        EXPECT_TRUE(accepted);
        const TCharacters& after = b.Document.Characters();
        EXPECT_EQ(after[1].Address, table[1].Address);
        EXPECT_EQ(after[2].Address, table[1].Address);
        EXPECT_EQ(after[1].ToArray(), after[2].ToArray());
        // FlipX turns an X of 0 into -1, while adding a polygon leaves the first vertex alone.
        EXPECT_EQ(after[1].Points[0].X, addPolygon ? 0 : -1);
        // The copied polygons must still carry the index of the character that holds them, not
        // that of the one edited.
        EXPECT_EQ(after[2].Polygons[0].CharacterIndex, 2);
        // The shared record grows once, so the next character moves by 21 and not by 42.
        EXPECT_EQ(after[3].Address, table[3].Address + (addPolygon ? 21 : 0));
        EXPECT_TRUE(b.ImageReadsAsTable());
    }
}

}  // namespace
