// The pixel fonts: the grid's axis glyphs as drawn by hand, and a glyph for every character
// the sheet's labels can hold.

#include <gtest/gtest.h>

#include <string>

#include "picture_rows.h"
#include "raster/pixel_font.h"

namespace {

constexpr uint32_t Ink = 0xFF000000u;

TEST(AxisFont, SetsGlyphsSideBySideWithoutSpacing) {
    TPicture picture(9, 7);
    DrawText(picture, AxisFont(), {1, 1}, "-X", Ink);
    EXPECT_EQ(PictureRows(picture, Ink),
              ".........\n"
              "....#...#\n"
              ".....#.#.\n"
              ".###..#..\n"
              "......#..\n"
              ".....#.#.\n"
              "....#...#\n");
    EXPECT_EQ(TextWidth(AxisFont(), "-X"), 8);
    EXPECT_EQ(FontHeight(AxisFont()), 6);
}

TEST(LabelFont, SetsOnePixelBetweenGlyphsAndClipsAtTheEdge) {
    TPicture picture(8, 7);
    DrawText(picture, LabelFont(), {0, 0}, "I:0", Ink);
    // 'I' 3 wide, a gap, ':' 1 wide, a gap, then '0' cut off after its first two columns.
    EXPECT_EQ(PictureRows(picture, Ink),
              "###....#\n"
              ".#....#.\n"
              ".#..#.#.\n"
              ".#....#.\n"
              ".#....##\n"
              ".#..#.#.\n"
              "###....#\n");
    EXPECT_EQ(TextWidth(LabelFont(), "I:0"), 3 + 1 + 1 + 1 + 5);
}

TEST(LabelFont, HasAGlyphForEveryCharacterOfTheSheetLabels) {
    const std::string used = "Character Index: Address 0x0123456789ABCDEF";
    for (const char ch : used) {
        const std::string one(1, ch);
        EXPECT_GT(TextWidth(LabelFont(), one), 0) << "'" << ch << "'";
        TPicture picture(8, 7);
        DrawText(picture, LabelFont(), {0, 0}, one, Ink);
        EXPECT_EQ(PictureRows(picture, Ink).find('#') != std::string::npos, ch != ' ')
            << "'" << ch << "'";
    }
    // A character without a glyph is skipped.
    EXPECT_EQ(TextWidth(LabelFont(), "Q"), 0);
}

}  // namespace
