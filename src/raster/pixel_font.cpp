/*
 * Holds two fonts as rows of text and sets strings from them pixel by pixel. Measuring and drawing
 * both look up each character and add the glyph's width and the font's spacing, so the two must
 * change together or labels no longer fit their measured width. The fonts are built on first use
 * and stay constant afterwards.
 */
#include "raster/pixel_font.h"

#include <array>
#include <string_view>
#include <vector>

// The rows are views of string literals, so a glyph owns no text. Its first row must have the full
// width, because the advance is taken from it.
struct TGlyph {
    char Ch;
    // '#' is a set pixel; rows past the font's height are empty.
    std::array<std::string_view, 7> Rows;
};

// The header only declares this type, so code elsewhere handles fonts by reference. Height can be
// at most 7, the number of rows a glyph stores.
struct TPixelFont {
    int Height;
    int Spacing;  // pixels between glyphs
    std::vector<TGlyph> Glyphs;
};

namespace {

// The result points into Font.Glyphs, or is null for a character without a glyph, which both
// callers skip.
const TGlyph* FindGlyph(const TPixelFont& Font, char Ch) {
    for (const TGlyph& glyph : Font.Glyphs)
        if (glyph.Ch == Ch)
            return &glyph;
    return nullptr;
}

// Widths can differ within a font: in the axis font '-' gives 3 and 'Y' gives 7.
int GlyphWidth(const TGlyph& Glyph) {
    return static_cast<int>(Glyph.Rows[0].size());
}

}  // namespace

const TPixelFont& AxisFont() {
    // Each glyph lists six rows; the seventh stays an empty view and is not read, because Height
    // is 6.
    static const TPixelFont font{
        6,
        0,
        {
            {'-', {"...", "...", "###", "...", "...", "..."}},
            {'0', {"###", "#.#", "#.#", "#.#", "#.#", "###"}},
            {'X', {"#...#", ".#.#.", "..#..", "..#..", ".#.#.", "#...#"}},
            {'Y', {"#.....#", ".#...#.", "..#.#..", "...#...", "...#...", "...#..."}},
        }};
    return font;
}

const TPixelFont& LabelFont() {
    // Low letters such as 'a' and 'x' begin with two blank rows, so that they stand on the same
    // bottom row as the capitals. Widths run from 1 for ':' to 5.
    static const TPixelFont font{
        7,
        1,
        {
            {' ', {"...", "...", "...", "...", "...", "...", "..."}},
            {':', {".", ".", "#", ".", ".", "#", "."}},
            {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
            {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
            {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
            {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
            {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
            {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
            {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
            {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
            {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
            {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
            {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
            {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
            {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
            {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
            {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
            {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
            {'I', {"###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}},
            {'a', {".....", ".....", ".###.", "....#", ".####", "#...#", ".####"}},
            {'c', {".....", ".....", ".###.", "#....", "#....", "#....", ".###."}},
            {'d', {"....#", "....#", ".####", "#...#", "#...#", "#...#", ".####"}},
            {'e', {".....", ".....", ".###.", "#...#", "#####", "#....", ".###."}},
            {'h', {"#....", "#....", "####.", "#...#", "#...#", "#...#", "#...#"}},
            {'n', {".....", ".....", "####.", "#...#", "#...#", "#...#", "#...#"}},
            {'r', {".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."}},
            {'s', {".....", ".....", ".####", "#....", ".###.", "....#", "####."}},
            {'t', {".#..", ".#..", "####", ".#..", ".#..", ".#..", "..##"}},
            {'x', {".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#"}},
        }};
    return font;
}

int FontHeight(const TPixelFont& Font) {
    return Font.Height;
}

int TextWidth(const TPixelFont& Font, std::string_view Text) {
    int width = 0;
    int glyphs = 0;
    for (char ch : Text)
        if (const TGlyph* glyph = FindGlyph(Font, ch)) {
            width += GlyphWidth(*glyph);
            ++glyphs;
        }
    // Spacing counts between glyphs only: "I0" in the label font gives 3 + 5 + 1 = 9. Without the
    // zero case, text with no known glyph would measure -1 in that font.
    return glyphs == 0 ? 0 : width + (glyphs - 1) * Font.Spacing;
}

void DrawText(TPicture& Picture, const TPixelFont& Font, TRasterPoint Origin, std::string_view Text,
              uint32_t Colour) {
    int left = Origin.X;
    for (char ch : Text) {
        const TGlyph* glyph = FindGlyph(Font, ch);
        // Skipping before left moves means that an unknown character leaves no gap, as in
        // TextWidth.
        if (!glyph)
            continue;
        for (int row = 0; row < Font.Height; ++row) {
            const std::string_view bits = glyph->Rows[static_cast<size_t>(row)];
            // Pixels that are not set keep what the picture had, so text can go over a background.
            for (size_t col = 0; col < bits.size(); ++col)
                if (bits[col] == '#')
                    Picture.Set(left + static_cast<int>(col), Origin.Y + row, Colour);
        }
        // After the last glyph left lies one spacing past the text, which has no effect since it
        // is not used again.
        left += GlyphWidth(*glyph) + Font.Spacing;
    }
}
