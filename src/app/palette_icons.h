#pragma once

#include <QColor>
#include <QIcon>
#include <QPalette>
#include <QString>

// The relative luminance of a colour (sRGB, as contrast ratios are defined): 0 black, 1 white.
double RelativeLuminance(const QColor& Colour);
// (lighter + 0.05) / (darker + 0.05): 1 for the same luminance, 21 for black on white.
double ContrastRatio(const QColor& A, const QColor& B);

// A tool bar icon for the palette it is shown on. On a light palette the icon as drawn; on a
// dark one (its button colour darker than mid grey) every dark pixel is mirrored to the light
// side with its hue and saturation kept, so black glyphs turn light and coloured ones lighter.
QIcon PaletteIcon(const QString& Resource, const QPalette& Palette);
