// The line rule (raster/line_rule.h), pinned by pictures worked out by hand from its two
// inequalities on a 12 x 10 picture.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "case_names.h"
#include "picture_rows.h"
#include "raster/line_rule.h"

namespace {

// Opaque black, with the alpha byte in the top eight bits. PictureRows draws this exact value as
// '#', so a blended or slightly different shade would come out as '?' and fail the comparison.
constexpr uint32_t Ink = 0xFF000000u;
constexpr int Width = 12;
// The height is also the length of TRows. A case that lists fewer rows still compiles, and the
// missing ones become null pointers that Joined cannot turn into strings, so each case has to
// spell out all ten.
constexpr int Height = 10;
using TRows = std::array<const char*, Height>;

// One line to draw and the picture it must give. A and B are points on the pixel grid's corners,
// not pixel centres: pixel (x, y) has its centre at (x + 0.5, y + 0.5), which is why an even width
// lies evenly on both sides of a whole coordinate.
struct TLineCase {
    const char* Name;
    TRasterPoint A;
    TRasterPoint B;
    int LineWidth;
    TRows Expected;  // '#' covered
};

// gtest finds this overload through the type's namespace and uses it in failure messages, so a
// failing case shows its end points and width and not a dump of its bytes.
void PrintTo(const TLineCase& c, std::ostream* os) {
    *os << c.Name << ": width " << c.LineWidth << " from (" << c.A.X << ", " << c.A.Y << ") to ("
        << c.B.X << ", " << c.B.Y << ")";
}

// Puts a line break after each row, the last one included, because PictureRows does the same and
// the two strings are compared whole.
std::string Joined(const TRows& Rows) {
    std::string rows;
    for (const char* row : Rows)
        rows += std::string(row) + '\n';
    return rows;
}

class LineRuleTest : public ::testing::TestWithParam<TLineCase> {};

// Comparing the whole picture catches pixels that should have stayed blank as well as pixels that
// are missing.
TEST_P(LineRuleTest, CoversExactlyThePixelsWhoseCentresLieInTheLine) {
    // No fill colour is given, and the '.' in the expected rows stands for white, so the cases
    // rely on a new picture starting out white.
    TPicture picture(Width, Height);
    DrawLine(picture, GetParam().A, GetParam().B, Ink, GetParam().LineWidth);
    EXPECT_EQ(PictureRows(picture, Ink), Joined(GetParam().Expected));
}

// The vertical case follows the same reckoning as the horizontal one: columns 4 and 5 have centres
// 4.5 and 5.5, within 1 of x = 5, and rows 1 to 7 have centres 1.5 to 7.5, between y = 1 and 8. A
// line of zero length covers nothing, whatever its width. The names hold spaces and commas, which
// gtest does not accept in test names, so WordsName converts them.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineRuleTest,
    ::testing::Values(
        // Columns 2 to 8 (centres 2.5 to 8.5 lie between x = 2 and 9), rows 4 and 5 (centres
        // 4.5 and 5.5 within 1 of y = 5).
        TLineCase{"horizontal, width 2",
                  {2, 5},
                  {9, 5},
                  2,
                  {"............", "............", "............", "............", "..#######...",
                   "..#######...", "............", "............", "............", "............"}},
        // Drawn from the other end: the same pixels.
        TLineCase{"horizontal backwards, width 2",
                  {9, 5},
                  {2, 5},
                  2,
                  {"............", "............", "............", "............", "..#######...",
                   "..#######...", "............", "............", "............", "............"}},
        // Rows 2 to 7: centres 2.5 to 7.5 lie within 3 of y = 5.
        TLineCase{"horizontal, width 6",
                  {2, 5},
                  {9, 5},
                  6,
                  {"............", "............", "..#######...", "..#######...", "..#######...",
                   "..#######...", "..#######...", "..#######...", "............", "............"}},
        TLineCase{"vertical, width 2",
                  {5, 1},
                  {5, 8},
                  2,
                  {"............", "....##......", "....##......", "....##......", "....##......",
                   "....##......", "....##......", "....##......", "............", "............"}},
        // |x - y| <= 1 across and 3 <= x + y <= 14 along: one pixel at the start, two at
        // the end.
        TLineCase{"45 degrees, width 2",
                  {2, 2},
                  {8, 8},
                  2,
                  {"............", "..#.........", ".###........", "..###.......", "...###......",
                   "....###.....", ".....###....", "......##....", "............", "............"}},
        // |x - y| <= 4 across (|12 (x - y)| <= floor(sqrt(36 * 72)) = 50), 3 <= x + y <= 14.
        TLineCase{"45 degrees, width 6",
                  {2, 2},
                  {8, 8},
                  6,
                  {"...##.......", "..####......", ".######.....", "########....", "#########...",
                   ".#########..", "..#######...", "...#####....", "....###.....", ".....#......"}},
        // d = (8, 2): |4x - 16y + 22| <= 16 across, 0 <= 16x + 4y - 14 <= 135 along.
        TLineCase{"shallow, width 2",
                  {1, 2},
                  {9, 4},
                  2,
                  {"............", ".##.........", ".######.....", "...######...", ".......##...",
                   "............", "............", "............", "............", "............"}},
        // d = (2, 8): |16x - 4y - 22| <= 16 across, 0 <= 4x + 16y - 14 <= 135 along.
        TLineCase{"steep, width 2",
                  {2, 1},
                  {4, 9},
                  2,
                  {"............", ".##.........", ".##.........", "..##........", "..##........",
                   "..##........", "..##........", "...##.......", "...##.......", "............"}},
        TLineCase{"zero length, width 6",
                  {5, 5},
                  {5, 5},
                  6,
                  {"............", "............", "............", "............", "............",
                   "............", "............", "............", "............", "............"}},
        // Columns -5 to 19, clipped to the picture.
        TLineCase{"through the view, width 2",
                  {-5, 3},
                  {20, 3},
                  2,
                  {"............", "............", "############", "############", "............",
                   "............", "............", "............", "............", "............"}},
        // Columns -3 to 2 and rows -3 to 3: only what lies in the picture.
        TLineCase{"leaving the view at a corner, width 6",
                  {0, -3},
                  {0, 4},
                  6,
                  {"###.........", "###.........", "###.........", "###.........", "............",
                   "............", "............", "............", "............", "............"}},
        TLineCase{
            "wholly outside the view, width 6",
            {-20, -20},
            {-5, -5},
            6,
            {"............", "............", "............", "............", "............",
             "............", "............", "............", "............", "............"}}),
    [](const auto& Info) { return WordsName(Info.param.Name); });

// The two lines cross in columns 4 and 5 of rows 4 and 5. Pixel (5, 5) lies in both and must take
// the later colour, (3, 5) lies in the first alone, and (0, 0) in neither.
TEST(LineRule, LaterLinesLieOnTopAndOtherPixelsKeepTheirColour) {
    // A background that is neither white nor one of the line colours shows that DrawLine leaves
    // the pixels outside the line as they were.
    TPicture picture(Width, Height, 0xFF123456u);
    DrawLine(picture, {2, 5}, {9, 5}, Ink, 2);
    DrawLine(picture, {5, 1}, {5, 8}, 0xFFFF0000u, 2);
    EXPECT_EQ(picture.At(5, 5), 0xFFFF0000u);
    EXPECT_EQ(picture.At(3, 5), Ink);
    EXPECT_EQ(picture.At(0, 0), 0xFF123456u);
}

}  // namespace
