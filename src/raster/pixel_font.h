#pragma once

#include <cstdint>
#include <string_view>

#include "raster/picture.h"

// Tiny bitmap fonts of our own: glyphs only for the characters the pictures' labels use.
// Text is set glyph after glyph; a character without a glyph is skipped.
struct TPixelFont;

// The grid picture's axis labels: 6 pixels high, '-', '0', 'X' and 'Y', no spacing.
const TPixelFont& AxisFont();
// The sheet's labels ("Character Index: 0x0A", "Character Address: 0x047000"): 7 pixels high,
// the letters of those words, hex digits, ':' and space, one pixel between glyphs.
const TPixelFont& LabelFont();

int FontHeight(const TPixelFont& Font);
// Width in pixels of Text.
int TextWidth(const TPixelFont& Font, std::string_view Text);
// Sets the pixels of Text with its top-left corner at Origin, clipped to Picture.
void DrawText(TPicture& Picture, const TPixelFont& Font, TRasterPoint Origin, std::string_view Text,
              uint32_t Colour);
