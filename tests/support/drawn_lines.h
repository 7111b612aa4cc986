#pragma once

#include <cstdint>

class TCharacterDocument;

// The colour the view shows at (X, Y): the lines of the character shown, each in its polygon's
// colour, on white. Gives test views pixels, so that presses pick polygons and edges as in the
// window.
uint32_t DrawnLinePixel(const TCharacterDocument& Document, int X, int Y);
