#pragma once

#include <QImage>
#include <QRgb>

// The fixed coordinate-grid picture under the character view: a 256 x 256 frame with the axes
// on row and column 127, grid lines at 64 and 192 and the five axis labels.
namespace GridPicture {
inline constexpr int Size = 256;
inline constexpr QRgb Ground = 0xFFFFFFFFu;
inline constexpr QRgb Frame = 0xFF000000u;
inline constexpr QRgb Axis = 0xFF000000u;
inline constexpr QRgb GridLine = 0xFFB4B4D8u;  // 180, 180, 216
inline constexpr QRgb Label = 0xFF6C6C90u;     // 108, 108, 144
}  // namespace GridPicture

// The picture, RGB32, built on first use.
const QImage& GridPictureImage();
