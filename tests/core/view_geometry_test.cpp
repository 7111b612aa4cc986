/*
 * Checks the geometry behind drawing and picking edges: the points of a line, how far from an edge
 * a press still hits it, and what corners that name no vertex give. The edge tests share one
 * two-corner polygon on the view's left border, so the expected hits follow from x = 0 and rows
 * 108 to 148.
 */
#include "model/view_geometry.h"

#include <gtest/gtest.h>

#include "case_names.h"

namespace {

struct TLineCase {
    int X1, Y1, X2, Y2;
    std::vector<TPoint32> Points;
};

void PrintTo(const TLineCase& c, std::ostream* os) {
    *os << "from " << c.X1 << "," << c.Y1 << " to " << c.X2 << "," << c.Y2 << ":";
    for (const TPoint32& p : c.Points)
        *os << " " << p.X << "," << p.Y;
}

class TraceLineTest : public ::testing::TestWithParam<TLineCase> {};

TEST_P(TraceLineTest, GivesTheBresenhamPoints) {
    const TLineCase& t = GetParam();
    EXPECT_EQ(TraceLine(t.X1, t.Y1, t.X2, t.Y2), t.Points);
}

// From 0,0 to 4,1 the exact line is at y = 0.5 when x = 2, and (2, 1) is expected: in these cases
// a tie goes to the pixel nearer the end. The steep case steps along y instead, and equal ends
// give one point.
INSTANTIATE_TEST_SUITE_P(
    Cases, TraceLineTest,
    ::testing::Values(TLineCase{0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},
                      TLineCase{0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
                      TLineCase{0, 0, 2, 5, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
                      TLineCase{5, 2, 0, 0, {{5, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
                      TLineCase{3, 3, 0, 0, {{3, 3}, {2, 2}, {1, 1}, {0, 0}}},
                      TLineCase{7, 9, 7, 9, {{7, 9}}}),
    [](const auto& Info) {
        // The name holds only the two ends, and gtest needs unique names, so two cases may not
        // share both ends.
        const TLineCase& c = Info.param;
        return WordsName("from " + Numbers(std::vector<int>{c.X1, c.Y1}) + " to " +
                         Numbers(std::vector<int>{c.X2, c.Y2}));
    });

TCharacter Column() {
    TCharacter c;
    c.PointsCount = 2;
    c.Points = {{-128, -20}, {-128, 20}};  // the view's column 0, rows 108 to 148
    TPolygon p;
    p.PointsCount = 2;
    // A corner holds twice its vertex's index, so 2 names the second vertex.
    p.Points = {0, 2};
    p.Parameters = {0, 0};
    c.Polygons = {p};
    c.PolygonsCount = 1;
    return c;
}

TEST(EdgeHit, WithinTwoPixelsOnBothAxes) {
    const TCharacter c = Column();
    const TPolygon& p = c.Polygons[0];
    for (int x : {0, 1, 2})
        EXPECT_TRUE(EdgeHit(c, p, 0, x, 128)) << x;
    EXPECT_FALSE(EdgeHit(c, p, 0, 3, 128));
    EXPECT_TRUE(EdgeHit(c, p, 0, 0, 106));
    EXPECT_FALSE(EdgeHit(c, p, 0, 0, 105));
    EXPECT_TRUE(EdgeHit(c, p, 1, 2, 150));  // the closing edge runs back the same way
}

TEST(EdgeHit, CornersNamingNoVertexHitNothing) {
    TCharacter c = Column();
    // The value 9 lies past 2, the last vertex's. Corner number 2 wraps round to corner 0 and is
    // still found, while an edge with one bad end cannot be hit even on its good end.
    c.Polygons[0].Points = {0, 9};
    TPoint32 pos;
    EXPECT_TRUE(GetPolygonVertexPos(c, c.Polygons[0], 2, pos));
    EXPECT_EQ(pos, (TPoint32{0, 108}));
    EXPECT_FALSE(GetPolygonVertexPos(c, c.Polygons[0], 1, pos));
    EXPECT_FALSE(EdgeHit(c, c.Polygons[0], 0, 0, 108));
    TPolygon empty;
    EXPECT_FALSE(GetPolygonVertexPos(c, empty, 0, pos));
}

}  // namespace
