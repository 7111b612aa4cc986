/*
 * Draws and measures short labels from glyphs stored as strings, one per pixel row. Measuring and
 * drawing share the same lookup and advance, so text takes up exactly the width TextWidth reports.
 * Characters without a glyph add neither pixels nor width.
 */
#include "render/pixel_font.h"

#include <array>

namespace {
struct TGlyph {
    char Ch;
    std::array<const char*, PixelFont::Height> Rows;
};

// '#' is a set pixel.
constexpr std::array<TGlyph, 4> Glyphs = {{
    {'-', {"...", "...", "###", "...", "...", "..."}},
    {'0', {"###", "#.#", "#.#", "#.#", "#.#", "###"}},
    {'X', {"#...#", ".#.#.", "..#..", "..#..", ".#.#.", "#...#"}},
    {'Y', {"#.....#", ".#...#.", "..#.#..", "...#...", "...#...", "...#..."}},
}};

const TGlyph* FindGlyph(QChar Ch) {
    for (const TGlyph& glyph : Glyphs)
        if (Ch == QLatin1Char(glyph.Ch))
            return &glyph;
    return nullptr;
}

int RowWidth(const char* Row) {
    int width = 0;
    while (Row[width] != '\0')
        ++width;
    return width;
}
}  // namespace

namespace PixelFont {
int GlyphWidth(QChar Ch) {
    const TGlyph* glyph = FindGlyph(Ch);
    // The first row stands for the whole glyph, so its rows must be equally long: 3 for '0', 7 for
    // 'Y'.
    return glyph ? RowWidth(glyph->Rows[0]) : 0;
}

int TextWidth(const QString& Text) {
    int width = 0;
    for (QChar ch : Text)
        width += GlyphWidth(ch);
    return width;
}

void DrawText(QImage& Image, QPoint Origin, const QString& Text, QRgb Colour) {
    int left = Origin.x();
    for (QChar ch : Text) {
        const TGlyph* glyph = FindGlyph(ch);
        if (!glyph)
            continue;
        for (int row = 0; row < Height; ++row) {
            const char* bits = glyph->Rows[static_cast<size_t>(row)];
            for (int col = 0; bits[col] != '\0'; ++col) {
                const QPoint p(left + col, Origin.y() + row);
                // Clipping is per pixel, so a label partly outside the image still shows the rest
                // and setPixel gets only valid coordinates.
                if (bits[col] == '#' && Image.rect().contains(p))
                    Image.setPixel(p, Colour);
            }
        }
        left += GlyphWidth(ch);
    }
}
}  // namespace PixelFont
