#pragma once

#include <QChar>
#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QString>

// A tiny bitmap font, 6 pixels high, for the labels of the grid picture. Only the characters
// the labels use have glyphs: '-', '0', 'X' and 'Y'.
namespace PixelFont {
inline constexpr int Height = 6;

// Width in pixels of one glyph; 0 for a character without one.
int GlyphWidth(QChar Ch);
// Width of Text, glyphs set side by side without spacing.
int TextWidth(const QString& Text);
// Sets the pixels of Text with its top-left corner at Origin.
void DrawText(QImage& Image, QPoint Origin, const QString& Text, QRgb Colour);
}  // namespace PixelFont
