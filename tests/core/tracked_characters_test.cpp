// The session's table remembers the layout of the characters left unchanged, so the check
// before every edit measures only the ones changed since the last check. Each case changes the
// sample's table through one of its accesses and names, worked out by hand, the layout that
// must follow; the check must then accept that layout and refuse the old one, twice in a row.

#include "model/tracked_characters.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "case_names.h"
#include "model/character_table.h"
#include "sample/sample_rom.h"

namespace {

struct TTrackedCase {
    const char* Name;
    std::function<void(TTrackedCharacters&)> Change;
    int Character;          // whose entry of the layout changes
    int32_t AddressChange;  // by how much
    int32_t SizeChange;
};

void PrintTo(const TTrackedCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

TPolygon Triangle() {
    TPolygon p;
    p.PointsCount = 3;
    p.Points = {0, 2, 4};
    p.Parameters = {0, 0, 0};
    return p;
}

const std::vector<TTrackedCase> Cases = {
    {"a vertex moved", [](TTrackedCharacters& T) { T.Edit(3).Points[0].X += 1; }, 3, 0, 0},
    {"a vertex added",
     [](TTrackedCharacters& T) {
         TCharacter& c = T.Edit(3);
         c.Points.push_back({1, 1});
         ++c.PointsCount;
     },
     3, 0, 2},
    // A corner is a vertex byte and a parameter byte.
    {"a corner removed from the last character",
     [](TTrackedCharacters& T) {
         TPolygon& p = T.Edit(25).Polygons[0];
         p.Points.pop_back();
         p.Parameters.pop_back();
         --p.PointsCount;
     },
     25, 0, -2},
    // A polygon's count byte, its eight numbers and three corners.
    {"a triangle added to the first character",
     [](TTrackedCharacters& T) {
         TCharacter& c = T.Edit(0);
         c.Polygons.push_back(Triangle());
         c.PolygonsNumbers.push_back({});
         ++c.PolygonsCount;
     },
     0, 0, 15},
    {"a record moved", [](TTrackedCharacters& T) { T.SetAddress(7, T[7].Address + 4); }, 7, 4, 0},
    {"an address changed by an edit", [](TTrackedCharacters& T) { T.Edit(7).Address -= 6; }, 7, -6,
     0},
    {"a vertex added through the whole table",
     [](TTrackedCharacters& T) {
         TCharacter& c = T.EditAll()[12];
         c.Points.push_back({1, 1});
         ++c.PointsCount;
     },
     12, 0, 2},
};

class TrackedCharactersTest : public ::testing::TestWithParam<TTrackedCase> {};

TEST_P(TrackedCharactersTest, TheCheckSeesTheChangeAndOnlyIt) {
    const TTrackedCase& c = GetParam();
    TTrackedCharacters table;
    table.EditAll() = SampleCharacters(false);
    const TTableLayout before = LayoutOf(table.All());
    ASSERT_TRUE(table.LayoutMatches(before));

    TTableLayout expected = before;
    expected.Address[static_cast<size_t>(c.Character)] += c.AddressChange;
    expected.Size[static_cast<size_t>(c.Character)] += c.SizeChange;
    c.Change(table);
    const bool changed = expected != before;
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k == 0 ? "first check" : "second check");
        EXPECT_EQ(table.LayoutMatches(before), !changed);
        EXPECT_TRUE(table.LayoutMatches(expected));
        EXPECT_EQ(LayoutOf(table.All()), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, TrackedCharactersTest, ::testing::ValuesIn(Cases),
                         TPrintedName());

}  // namespace
