#include "sample/sample_figures.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace {

struct TFigurePolygon {
    std::vector<int> Corners;     // vertex indices
    std::vector<uint8_t> Params;  // one per edge; a single byte is used for every edge
};

using TXY = std::pair<int, int>;

TCharacter Figure(int Index, std::initializer_list<TXY> Points,
                  std::initializer_list<TFigurePolygon> Polygons, std::array<uint8_t, 3> Unk1) {
    TCharacter c;
    for (const auto& [x, y] : Points)
        c.Points.push_back({static_cast<int8_t>(x), static_cast<int8_t>(y)});
    c.PointsCount = static_cast<uint8_t>(c.Points.size());
    int k = 0;
    for (const auto& f : Polygons) {
        TPolygon g;
        g.CharacterIndex = Index;
        g.PolygonIndex = k;
        g.PointsCount = static_cast<uint8_t>(f.Corners.size());
        for (size_t j = 0; j < f.Corners.size(); ++j) {
            g.Points.push_back(static_cast<uint8_t>(2 * f.Corners[j]));
            g.Parameters.push_back(f.Params.size() == 1 ? f.Params[0] : f.Params.at(j));
        }
        c.Polygons.push_back(std::move(g));
        // Opaque to the editor; varied so that any byte carried wrongly shows.
        c.PolygonsNumbers.push_back({static_cast<uint8_t>(Index), static_cast<uint8_t>(k), 0x80,
                                     0x00, static_cast<uint8_t>(3 * k + 1), 0xFF, 0x00,
                                     static_cast<uint8_t>(0x40 + Index)});
        ++k;
    }
    c.PolygonsCount = static_cast<uint8_t>(c.Polygons.size());
    c.Unk1 = Unk1;
    return c;
}

}  // namespace

TCharacters SampleFigures() {
    TCharacters t{};
    // 0: a house with a roof, a chimney, a door and a window.
    t[0] = Figure(0,
                  {{-60, 0},
                   {60, 0},
                   {60, 80},
                   {-60, 80},
                   {0, -70},  // body, roof apex
                   {28, -62},
                   {44, -62},
                   {44, -18},
                   {28, -37},  // chimney
                   {-15, 35},
                   {15, 35},
                   {15, 80},
                   {-15, 80},  // door
                   {25, 15},
                   {48, 15},
                   {48, 35},
                   {25, 35}},  // window
                  {{{0, 1, 2, 3}, {0x11, 0x01, 0x11, 0x01}},
                   {{0, 4, 1}, {0x12, 0x12, 0x02}},
                   {{5, 6, 7, 8}, {0x03}},
                   {{9, 10, 11, 12}, {0x14, 0x14, 0x04, 0x14}},
                   {{13, 14, 15, 16}, {0x05}}},
                  {0x00, 0x00, 0x00});
    // 1: a five-pointed star: a pentagon with a triangle on each side.
    t[1] = Figure(1,
                  {{0, -90},
                   {86, -28},
                   {53, 73},
                   {-53, 73},
                   {-86, -28},  // tips
                   {21, -29},
                   {34, 11},
                   {0, 36},
                   {-34, 11},
                   {-21, -29}},  // inner corners
                  {{{5, 6, 7, 8, 9}, {0x25}},
                   {{0, 5, 9}, {0x15, 0x05, 0x15}},
                   {{1, 6, 5}, {0x15, 0x05, 0x15}},
                   {{2, 7, 6}, {0x15, 0x05, 0x15}},
                   {{3, 8, 7}, {0x15, 0x05, 0x15}},
                   {{4, 9, 8}, {0x15, 0x05, 0x15}}},
                  {0x01, 0x20, 0x00});
    // 2: a fish facing right, with tail, fin and eye.
    t[2] = Figure(2,
                  {{-40, 0},
                   {10, -35},
                   {60, 0},
                   {10, 35},  // body
                   {-80, -30},
                   {-80, 30},  // tail
                   {30, -12},
                   {38, -12},
                   {34, -5},  // eye
                   {-10, -50},
                   {-15, -20}},  // fin
                  {{{0, 1, 2, 3}, {0x16, 0x16, 0x16, 0x16}},
                   {{0, 4, 5}, {0x06, 0x26, 0x06}},
                   {{6, 7, 8}, {0x00}},
                   {{1, 9, 10}, {0x36, 0x06, 0x06}}},
                  {0x02, 0x00, 0x7F});
    // 3: a tree: trunk and two stacked crowns.
    t[3] = Figure(3,
                  {{-10, 40},
                   {10, 40},
                   {10, 90},
                   {-10, 90},  // trunk
                   {-60, 40},
                   {60, 40},
                   {0, -30},  // lower crown
                   {-45, 0},
                   {45, 0},
                   {0, -80}},  // upper crown
                  {{{0, 1, 2, 3}, {0x00}}, {{4, 5, 6}, {0x12}}, {{7, 8, 9}, {0x12}}},
                  {0x03, 0x00, 0x00});
    // 4: a sailing ship: hull, mast and sail.
    t[4] = Figure(4,
                  {{-80, 40},
                   {80, 40},
                   {55, 70},
                   {-55, 70},  // hull
                   {-3, -80},
                   {3, -80},
                   {3, 40},
                   {-3, 40},  // mast
                   {8, -70},
                   {70, 30},
                   {8, 30}},  // sail
                  {{{0, 1, 2, 3}, {0x17, 0x17, 0x17, 0x17}},
                   {{4, 5, 6, 7}, {0x07}},
                   {{8, 9, 10}, {0x37, 0x07, 0x07}}},
                  {0x04, 0x10, 0x00});
    // 5: the letter A, an outline with a triangular hole.
    t[5] = Figure(5,
                  {{-60, 80},
                   {-10, -80},
                   {10, -80},
                   {60, 80},
                   {35, 80},
                   {20, 35},
                   {-20, 35},
                   {-35, 80},
                   {-12, 10},
                   {12, 10},
                   {0, -35}},
                  {{{0, 1, 2, 3, 4, 5, 6, 7}, {0x11}}, {{8, 9, 10}, {0x00}}}, {0x05, 0x00, 0x01});
    // 6: the letter T.
    t[6] = Figure(6,
                  {{-70, -80},
                   {70, -80},
                   {70, -55},
                   {-70, -55},  // bar
                   {-12, -55},
                   {12, -55},
                   {12, 80},
                   {-12, 80}},  // stem
                  {{{0, 1, 2, 3}, {0x13}}, {{4, 5, 6, 7}, {0x13, 0x03, 0x13, 0x03}}},
                  {0x06, 0x00, 0x00});
    // 7: empty.
    t[7] = Figure(7, {}, {}, {0x00, 0x00, 0x00});
    // 8: four vertices that no polygon uses.
    t[8] = Figure(8, {{-40, -40}, {40, -40}, {40, 40}, {-40, 40}}, {}, {0x08, 0x00, 0x00});
    // 9: a single triangle, with parameter bytes whose spare bits are set.
    t[9] = Figure(9, {{0, -60}, {60, 50}, {-60, 50}}, {{{0, 1, 2}, {0x21, 0x0F, 0xC5}}},
                  {0x09, 0x00, 0x00});
    // 10: a single square, every edge with 3D volume flag 3.
    t[10] = Figure(10, {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}},
                   {{{0, 1, 2, 3}, {0x30, 0x33, 0x76, 0xB7}}}, {0x0A, 0x00, 0x00});
    // 12: a robot of exactly ten polygons.
    t[12] = Figure(12, {{-25, -90}, {25, -90}, {25, -50},  {-25, -50},  // head
                        {-15, -80}, {-5, -80}, {-10, -70},              // left eye
                        {5, -80},   {15, -80}, {10, -70},               // right eye
                        {-12, -62}, {12, -62}, {12, -57},  {-12, -57},  // mouth
                        {-35, -45}, {35, -45}, {35, 30},   {-35, 30},   // body
                        {-70, -10}, {-62, -2}, {-35, -25},              // left arm
                        {70, -10},  {62, -2},  {35, -25},               // right arm
                        {-10, 30},  {-10, 90}, {-35, 90},               // left leg
                        {10, 30},   {35, 90},  {10, 90},                // right leg
                        {0, -110},  {-6, -90}, {6, -90}},               // antenna
                   {{{0, 1, 2, 3}, {0x10}},
                    {{4, 5, 6}, {0x01}},
                    {{7, 8, 9}, {0x01}},
                    {{10, 11, 12, 13}, {0x02}},
                    {{14, 15, 16, 17}, {0x13, 0x13, 0x13, 0x13}},
                    {{14, 18, 19, 20}, {0x14}},
                    {{15, 21, 22, 23}, {0x14}},
                    {{17, 24, 25, 26}, {0x15}},
                    {{27, 16, 28, 29}, {0x15}},
                    {{30, 31, 32}, {0x20, 0x08, 0x40}}},
                   {0x0C, 0x34, 0x56});
    // 13: an arrow pointing right.
    t[13] = Figure(13, {{-80, -15}, {20, -15}, {20, -45}, {80, 0}, {20, 45}, {20, 15}, {-80, 15}},
                   {{{0, 1, 2, 3, 4, 5, 6}, {0x01, 0x11, 0x21, 0x31, 0x21, 0x11, 0x01}}},
                   {0x0D, 0x00, 0x00});
    // 14: a bow tie, one polygon that passes through its centre vertex twice.
    t[14] =
        Figure(14, {{-70, -40}, {-70, 40}, {0, 0}, {70, -40}, {70, 40}},
               {{{0, 2, 3, 4, 2, 1}, {0x1E, 0x16, 0x16, 0x16, 0x16, 0x16}}}, {0x0E, 0x00, 0x00});
    // 15: two nested diamonds; their corner bytes are odd, which names the same vertices.
    t[15] = Figure(15, {{0, -70}, {70, 0}, {0, 70}, {-70, 0}, {0, -30}, {30, 0}, {0, 30}, {-30, 0}},
                   {{{0, 1, 2, 3}, {0x12}}, {{4, 5, 6, 7}, {0x80, 0x81, 0x82, 0x83}}},
                   {0x0F, 0x00, 0x00});
    for (auto& b : t[15].Polygons[0].Points)
        b |= 1;                        // 1, 3, 5, 7
    t[15].Polygons[1].Points[2] |= 1;  // 13 names vertex 6
    // 16: a plus sign, one polygon of twelve corners.
    t[16] = Figure(16,
                   {{-20, -70},
                    {20, -70},
                    {20, -20},
                    {70, -20},
                    {70, 20},
                    {20, 20},
                    {20, 70},
                    {-20, 70},
                    {-20, 20},
                    {-70, 20},
                    {-70, -20},
                    {-20, -20}},
                   {{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {0x11}}}, {0x10, 0x00, 0x00});
    // 17: a sun: an octagon with four rays.
    t[17] = Figure(17,
                   {{0, -40},
                    {28, -28},
                    {40, 0},
                    {28, 28},
                    {0, 40},
                    {-28, 28},
                    {-40, 0},
                    {-28, -28},
                    {0, -85},
                    {85, 0},
                    {0, 85},
                    {-85, 0}},
                   {{{0, 1, 2, 3, 4, 5, 6, 7}, {0x15}},
                    {{7, 8, 1}, {0x05}},
                    {{1, 9, 3}, {0x05}},
                    {{3, 10, 5}, {0x05}},
                    {{5, 11, 7}, {0x05}}},
                   {0x11, 0x00, 0x00});
    // 18: a flag on its pole.
    t[18] = Figure(18, {{-50, -80}, {-44, -80}, {-44, 90}, {-50, 90}, {60, -50}, {-44, -20}},
                   {{{0, 1, 2, 3}, {0x00}}, {{1, 4, 5}, {0x21, 0x22, 0x23}}}, {0x12, 0x00, 0x00});
    // 19: the letter H.
    t[19] = Figure(19,
                   {{-60, -80},
                    {-35, -80},
                    {-35, 80},
                    {-60, 80},  // left bar
                    {35, -80},
                    {60, -80},
                    {60, 80},
                    {35, 80},  // right bar
                    {-35, -12},
                    {35, -12},
                    {35, 12},
                    {-35, 12}},  // cross bar
                   {{{0, 1, 2, 3}, {0x12}}, {{4, 5, 6, 7}, {0x12}}, {{8, 9, 10, 11}, {0x02}}},
                   {0x13, 0x00, 0x00});
    // 20: two mountains that share a foot.
    t[20] = Figure(20, {{-90, 60}, {-40, -40}, {10, 60}, {50, -10}, {90, 60}},
                   {{{0, 1, 2}, {0x04}}, {{2, 3, 4}, {0x24, 0x24, 0x04}}}, {0x14, 0x00, 0x00});
    // 21: a car: body, cabin and two wheels.
    t[21] = Figure(21,
                   {{-80, 0},
                    {80, 0},
                    {80, 35},
                    {-80, 35},  // body
                    {-45, 0},
                    {-25, -35},
                    {35, -35},
                    {50, 0},  // cabin
                    {-50, 25},
                    {-35, 40},
                    {-50, 55},
                    {-65, 40},  // rear wheel
                    {50, 25},
                    {65, 40},
                    {50, 55},
                    {35, 40}},  // front wheel
                   {{{0, 1, 2, 3}, {0x11}},
                    {{4, 5, 6, 7}, {0x03}},
                    {{8, 9, 10, 11}, {0x30}},
                    {{12, 13, 14, 15}, {0x30}}},
                   {0x15, 0x00, 0x00});
    // 22: a cube seen from above and the side, and two vertices that no polygon uses.
    t[22] = Figure(22,
                   {{-50, -20},
                    {30, -20},
                    {30, 60},
                    {-50, 60},
                    {-20, -50},
                    {60, -50},
                    {60, 30},
                    {-90, -90},
                    {90, -90}},
                   {{{0, 1, 2, 3}, {0x16}}, {{0, 4, 5, 1}, {0x06}}, {{1, 5, 6, 2}, {0x06}}},
                   {0x16, 0x00, 0x00});
    // 23: empty.
    t[23] = Figure(23, {}, {}, {0xFF, 0xFF, 0xFF});
    // 24: a heart.
    t[24] = Figure(
        24,
        {{0, -40}, {-25, -65}, {-55, -55}, {-65, -25}, {0, 60}, {65, -25}, {55, -55}, {25, -65}},
        {{{0, 1, 2, 3, 4, 5, 6, 7}, {0x11}}}, {0x18, 0x00, 0x00});
    // 25: the letter L.
    t[25] = Figure(25, {{-50, -80}, {-25, -80}, {-25, 55}, {50, 55}, {50, 80}, {-50, 80}},
                   {{{0, 1, 2, 3, 4, 5}, {0x13}}}, {0x19, 0x00, 0x00});

    // 11 shares the record of 9.
    t[SampleSharedCharacter] = t[SampleSharedWith];
    for (auto& g : t[SampleSharedCharacter].Polygons)
        g.CharacterIndex = SampleSharedCharacter;
    return t;
}
