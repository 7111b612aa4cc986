#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "raster/picture.h"

// The fixed coordinate-grid picture under the character view: a 256 x 256 frame with the axes
// on row and column 127, grid lines at 64 and 192 and the five axis labels.
namespace GridPicture {
inline constexpr int Size = 256;
inline constexpr uint32_t Ground = 0xFFFFFFFFu;
inline constexpr uint32_t Frame = 0xFF000000u;
inline constexpr uint32_t Axis = 0xFF000000u;
inline constexpr uint32_t GridLine = 0xFFB4B4D8u;  // 180, 180, 216
inline constexpr uint32_t Label = 0xFF6C6C90u;     // 108, 108, 144
}  // namespace GridPicture

// Where the grid's parts lie, for the picture and for the SVG drawing alike.
struct TGridLine {
    bool Row;  // a row of pixels (else a column)
    int At;    // which row or column
    int From;  // first and last pixel along it
    int To;
    uint32_t Colour;
};
// In drawing order: the axes, the grid lines over them (they win where they cross), the frame
// last (it covers the ends of every line).
const std::vector<TGridLine>& GridLines();

// An axis label: glyphs of the pixel font on one line, Top being the top of the 6-pixel
// glyphs, each glyph at its own left edge.
struct TGridLabel {
    int Top;
    std::vector<std::pair<int, char>> Glyphs;  // left edge, glyph
    std::string Text() const;
};
const std::vector<TGridLabel>& GridLabels();

// The picture, opaque, built on first use.
const TPicture& GridPictureImage();
