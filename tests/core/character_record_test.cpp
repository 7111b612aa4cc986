/*
 * Pins the byte form of one character record and the small lookups built on it. Hand-made records
 * go through Size, ToArray and AppendTo and are compared with bytes spelled out here: vertex
 * count, vertices as X and Y, polygon count, per polygon its corner count, corners and parameters,
 * then Unk1 and eight number bytes per polygon. Later tests cover the step from a corner byte to
 * its vertex, the colour and flag packed into one parameter byte, and the tables of polygon
 * colours and names.
 */
#include "model/character.h"

#include <gtest/gtest.h>

#include <vector>

#include "case_names.h"
#include "model/edge_parameters.h"
#include "model/polygon_tables.h"

namespace {

using TBytes = std::vector<uint8_t>;

TPolygon Polygon(TBytes Corners, TBytes Params) {
    TPolygon g;
    // Taken before Corners is moved from on the next line; afterwards its size could no longer be
    // relied on.
    g.PointsCount = static_cast<uint8_t>(Corners.size());
    g.Points = std::move(Corners);
    g.Parameters = std::move(Params);
    return g;
}

TCharacter Triangle() {
    TCharacter c;
    c.PointsCount = 3;
    // The coordinates include both ends of the signed byte range: 127 is stored as 0x7F and -128
    // as 0x80.
    c.Points = {{-1, 2}, {3, -4}, {127, -128}};
    c.PolygonsCount = 1;
    c.Polygons = {Polygon({0, 2, 4}, {0x21, 0x0F, 0xC5})};
    c.Unk1 = {0xA1, 0xA2, 0xA3};
    c.PolygonsNumbers = {{1, 2, 3, 4, 5, 6, 7, 8}};
    return c;
}

TEST(TCharacter, EmptyRecordIsTwoZeroCountsAndUnk1) {
    TCharacter c;
    c.Unk1 = {7, 8, 9};
    EXPECT_EQ(c.Size(), 5);
    EXPECT_EQ(c.ToArray(), (TBytes{0, 0, 7, 8, 9}));
}

TEST(TCharacter, TriangleRecordLayout) {
    const TCharacter c = Triangle();
    EXPECT_EQ(c.Size(), 26);  // 1 + 6 + 1 + (1 + 3 + 3) + 3 + 8
    EXPECT_EQ(c.ToArray(), (TBytes{3,    0xFF, 2,    3,    0xFC, 0x7F, 0x80, 1, 3, 0, 2, 4, 0x21,
                                   0x0F, 0xC5, 0xA1, 0xA2, 0xA3, 1,    2,    3, 4, 5, 6, 7, 8}));
}

// A polygon costs nine bytes before its corners, one for the corner count and eight in
// PolygonsNumbers, and each corner adds two. Here that gives 5 + 18 + 2 = 25.
TEST(TCharacter, PolygonWithoutCornersTakesOneByte) {
    TCharacter c;
    c.PolygonsCount = 2;
    c.Polygons = {Polygon({}, {}), Polygon({2}, {0x10})};
    c.PolygonsNumbers = {{}, {}};
    EXPECT_EQ(c.Size(), 5 + 9 * 2 + 2);
    const TBytes bytes = c.ToArray();
    ASSERT_EQ(static_cast<int>(bytes.size()), c.Size());
    EXPECT_EQ(TBytes(bytes.begin(), bytes.begin() + 5), (TBytes{0, 2, 0, 1, 2}));
    EXPECT_EQ(bytes[5], 0x10);
}

// The count fields, not the array lengths, decide how long the record is. Missing array elements
// are filled with zeros: the third vertex would take bytes 5 and 6, and the numbers entry the last
// eight.
TEST(TCharacter, SizeFollowsTheCountFields) {
    TCharacter c = Triangle();
    c.Points.pop_back();  // arrays shorter than their counts still give a Size-long form
    c.PolygonsNumbers.clear();
    EXPECT_EQ(c.Size(), 26);
    const TBytes bytes = c.ToArray();
    ASSERT_EQ(bytes.size(), 26u);
    EXPECT_EQ(bytes[5], 0);
    EXPECT_EQ(bytes[6], 0);
    EXPECT_EQ(TBytes(bytes.end() - 8, bytes.end()), TBytes(8, 0));
}

TEST(TCharacter, AppendToAppendsTheSameBytes) {
    const TCharacter c = Triangle();
    // The leading 0xEE stands for earlier output, which AppendTo has to leave in place.
    TBytes out = {0xEE};
    c.AppendTo(out);
    TBytes expected = {0xEE};
    const TBytes form = c.ToArray();
    expected.insert(expected.end(), form.begin(), form.end());
    EXPECT_EQ(out, expected);
}

struct TCornerCase {
    uint8_t Corner;
    int Vertex;  // -1: names no vertex
};

void PrintTo(const TCornerCase& c, std::ostream* os) {
    *os << "corner " << int(c.Corner) << " is "
        << (c.Vertex < 0 ? std::string("nothing") : "vertex " + std::to_string(c.Vertex));
}

class VertexOfCornerTest : public ::testing::TestWithParam<TCornerCase> {};

// A corner byte is twice the vertex index and its lowest bit is ignored, so 6 and 7 both name
// vertex 3, while 8 would be vertex 4 of a character that has 0 to 3.
TEST_P(VertexOfCornerTest, NamesVertexOrNothing) {
    TCharacter c;
    c.PointsCount = 4;
    c.Points = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
    const TShortPoint* p = c.VertexOfCorner(GetParam().Corner);
    if (GetParam().Vertex < 0) {
        EXPECT_EQ(p, nullptr);
    } else {
        // Compares addresses: the result points into the character's own Points, so it lasts no
        // longer than that array stays as it is.
        EXPECT_EQ(p, &c.Points[static_cast<size_t>(GetParam().Vertex)]);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, VertexOfCornerTest,
                         ::testing::Values(TCornerCase{0, 0}, TCornerCase{1, 0}, TCornerCase{6, 3},
                                           TCornerCase{7, 3}, TCornerCase{8, -1},
                                           TCornerCase{9, -1}, TCornerCase{255, -1}),
                         TPrintedName());

TEST(TCharacter, VertexOfCornerInEmptyCharacterIsNothing) {
    TCharacter c;
    EXPECT_EQ(c.VertexOfCorner(0), nullptr);
    c.PointsCount = 2;  // a count larger than the array still names nothing past it
    c.Points = {{1, 1}};
    // Corner 2 is vertex 1, which the count of 2 would allow but the one-element array does not
    // hold.
    EXPECT_EQ(c.VertexOfCorner(2), nullptr);
}

struct TGetCase {
    uint8_t Byte;
    uint8_t Colour;
    int Flag;
};

void PrintTo(const TGetCase& c, std::ostream* os) {
    *os << "byte " << Hex(c.Byte) << " colour " << int(c.Colour) << " flag " << c.Flag;
}

class EdgeParameterGetTest : public ::testing::TestWithParam<TGetCase> {};

TEST_P(EdgeParameterGetTest, Fields) {
    const TPolygon g = Polygon({0, 2, 4}, {0, GetParam().Byte, 0});
    EXPECT_EQ(GetVolumeColor(g, 1), GetParam().Colour);
    EXPECT_EQ(GetVolumeFlag(g, 1), GetParam().Flag);
}

// The colour is the lowest three bits and the flag is bits 4 and 5. 0xC5 gives colour 5 and flag
// 0, because its two top bits belong to neither.
INSTANTIATE_TEST_SUITE_P(Cases, EdgeParameterGetTest,
                         ::testing::Values(TGetCase{0x21, 1, 2}, TGetCase{0x0F, 7, 0},
                                           TGetCase{0xC5, 5, 0}, TGetCase{0x30, 0, 3},
                                           TGetCase{0x17, 7, 1}, TGetCase{0xFF, 7, 3}),
                         TPrintedName());

struct TSetCase {
    bool SetsFlag;  // otherwise sets the colour
    uint8_t Before;
    int Value;
    uint8_t After;
};

void PrintTo(const TSetCase& c, std::ostream* os) {
    *os << (c.SetsFlag ? "flag " : "colour ") << c.Value << " on " << Hex(c.Before) << " gives "
        << Hex(c.After);
}

class EdgeParameterSetTest : public ::testing::TestWithParam<TSetCase> {};

TEST_P(EdgeParameterSetTest, Result) {
    const TSetCase& c = GetParam();
    // The neighbours 0xAA and 0xBB would reveal a setter that wrote to the wrong corner.
    TPolygon g = Polygon({0, 2, 4}, {0xAA, c.Before, 0xBB});
    if (c.SetsFlag)
        SetVolumeFlag(g, 1, c.Value);
    else
        SetVolumeColor(g, 1, static_cast<uint8_t>(c.Value));
    EXPECT_EQ(g.Parameters, (TBytes{0xAA, c.After, 0xBB}));
}

// Setting one field keeps the other and clears the bits that belong to neither: flag 1 on 0xFF
// gives 0x17, colour 7 with bits 3, 6 and 7 gone. A colour value goes in with its low four bits,
// so 0x0F on 0x20 gives 0x2F.
INSTANTIATE_TEST_SUITE_P(
    Cases, EdgeParameterSetTest,
    ::testing::Values(TSetCase{true, 0x21, 0, 0x01}, TSetCase{true, 0x21, 1, 0x11},
                      TSetCase{true, 0xFF, 1, 0x17}, TSetCase{true, 0x0F, 3, 0x37},
                      TSetCase{false, 0x11, 4, 0x14}, TSetCase{false, 0xFF, 2, 0x32},
                      TSetCase{false, 0xC8, 0, 0x00}, TSetCase{false, 0x20, 0x0F, 0x2F}),
    TPrintedName());

TEST(PolygonTables, ColoursAndNames) {
    EXPECT_EQ(PolygonDrawColor(9), 0xFF000000u);
    EXPECT_EQ(PolygonDrawColor(8), 0xFFA52A2Au);
    EXPECT_EQ(PolygonDrawColor(10), 0xFFFF0000u);
    EXPECT_EQ(PolygonName(9), "Purple Polygon");
    EXPECT_EQ(PolygonName(0), "Black Polygon");
    // The top byte is 0xFF throughout the table, so no entry is even partly transparent.
    for (uint32_t colour : PolygonColors)
        EXPECT_EQ(colour >> 24, 0xFFu);
    // Compares each pair once. EXPECT_STRNE looks at the text, where a plain comparison of C
    // strings would look at the pointers.
    for (size_t i = 0; i < PolygonNames.size(); ++i)
        for (size_t j = i + 1; j < PolygonNames.size(); ++j)
            EXPECT_STRNE(PolygonNames[i], PolygonNames[j]);
}

}  // namespace
