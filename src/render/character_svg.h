#pragma once

#include <QByteArray>
#include <QRgb>
#include <QString>

#include "model/character.h"

// Vector drawings of what the view shows: every drawn edge a <line> in its polygon's colour
// and width with flat ("butt") caps, in drawing order; the grid as lines and text. Coordinates
// are view pixels, so a renderer at 256 x 256 puts every line where the view draws it.

// The elements of Character's drawing (grid first when Grid), appended to Out.
void AppendCharacterSvg(QString& Out, const TCharacter& Character, bool Grid);

// A whole SVG file: viewBox 0 0 256 256, shown at 256 * Scale pixels, with Title as <title>.
QByteArray CharacterSvgFile(const TCharacter& Character, const QString& Title, bool Grid,
                            int Scale);

// "#rrggbb" of an opaque colour.
QString SvgColour(QRgb Colour);

// The opening <svg> element of a drawing Width x Height in its own units, shown Scale times
// as large, and its <title>.
QString SvgHeader(int Width, int Height, int Scale, const QString& Title);
