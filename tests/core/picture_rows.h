// A small picture as text, one line a row: '#' where Ink is, '.' where white, '?' elsewhere,
// for tests that pin pixels worked out by hand.
#pragma once

#include <string>

#include "raster/picture.h"

inline std::string PictureRows(const TPicture& Picture, uint32_t Ink) {
    std::string rows;
    for (int y = 0; y < Picture.Height(); ++y) {
        for (int x = 0; x < Picture.Width(); ++x) {
            const uint32_t pixel = Picture.At(x, y);
            rows += pixel == Ink ? '#' : pixel == RasterWhite ? '.' : '?';
        }
        rows += '\n';
    }
    return rows;
}
