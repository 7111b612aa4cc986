/*
 * Creates, fills, overlays and copies pictures held as one vector of rows. Set and CopyInto keep
 * to the picture's bounds, while ComposeOver walks all three buffers by Out's size alone.
 */
#include "raster/picture.h"

#include <algorithm>
#include <cstring>

// Negative sizes become 0. FPixels can use the clamped members because they are declared before
// it.
TPicture::TPicture(int Width, int Height, uint32_t Colour)
    : FWidth(std::max(Width, 0)),
      FHeight(std::max(Height, 0)),
      FPixels(static_cast<size_t>(FWidth) * static_cast<size_t>(FHeight), Colour) {}

void TPicture::Set(int X, int Y, uint32_t Colour) {
    if (Contains(X, Y))
        FPixels[Index(X, Y)] = Colour;
}

void TPicture::Fill(uint32_t Colour) {
    // White (every redraw starts from it) is one byte repeated: memset is the fastest fill.
    const auto byte = static_cast<uint8_t>(Colour);
    // True when all four bytes are equal: 0xFFFFFFFF passes, 0xFF000000 does not, since its low
    // byte is 0.
    if (Colour == 0x01010101u * byte)
        std::memset(FPixels.data(), byte, FPixels.size() * sizeof(uint32_t));
    else
        std::fill(FPixels.begin(), FPixels.end(), Colour);
}

void ComposeOver(const TPicture& Layer, const TPicture& Ground, TPicture& Out) {
    const uint32_t* layer = Layer.Pixels();
    const uint32_t* ground = Ground.Pixels();
    uint32_t* out = Out.Row(0);
    const size_t count = static_cast<size_t>(Out.Width()) * static_cast<size_t>(Out.Height());
    for (size_t i = 0; i < count; ++i)
        out[i] = layer[i] == RasterWhite ? ground[i] : layer[i];
}

void CopyInto(const TPicture& Source, TPicture& Target, int Left, int Top) {
    // These are Source columns: with Left at -3, copying starts at column 3 and lands in Target's
    // column 0.
    const int from = std::max(0, -Left);
    const int to = std::min(Source.Width(), Target.Width() - Left);
    if (from >= to)
        return;
    for (int y = std::max(0, -Top); y < Source.Height() && y + Top < Target.Height(); ++y)
        std::copy(Source.Row(y) + from, Source.Row(y) + to, Target.Row(y + Top) + Left + from);
}
