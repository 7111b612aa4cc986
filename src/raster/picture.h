#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A picture of ARGB pixels (0xAARRGGBB, one uint32_t each, rows top to bottom without padding):
// the layout of QImage::Format_ARGB32 and RGB32 on a little-endian machine, so a front end can
// show the bytes as they are.
inline constexpr uint32_t RasterWhite = 0xFFFFFFFFu;

struct TRasterPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const TRasterPoint&) const = default;
};

class TPicture {
public:
    TPicture() = default;
    TPicture(int Width, int Height, uint32_t Colour = RasterWhite);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    bool Contains(int X, int Y) const { return X >= 0 && Y >= 0 && X < FWidth && Y < FHeight; }
    // The pixel at (X, Y), which must lie in the picture.
    uint32_t At(int X, int Y) const { return FPixels[Index(X, Y)]; }
    // Sets (X, Y) when it lies in the picture; does nothing elsewhere.
    void Set(int X, int Y, uint32_t Colour);
    void Fill(uint32_t Colour);
    const uint32_t* Row(int Y) const { return FPixels.data() + Index(0, Y); }
    uint32_t* Row(int Y) { return FPixels.data() + Index(0, Y); }
    const uint32_t* Pixels() const { return FPixels.data(); }
    int BytesPerLine() const { return FWidth * 4; }
    bool operator==(const TPicture&) const = default;

private:
    size_t Index(int X, int Y) const {
        return static_cast<size_t>(Y) * static_cast<size_t>(FWidth) + static_cast<size_t>(X);
    }

    int FWidth = 0;
    int FHeight = 0;
    std::vector<uint32_t> FPixels;
};

// Writes Layer over Ground into Out, all three of one size: Ground's pixel where Layer is
// white, Layer's elsewhere.
void ComposeOver(const TPicture& Layer, const TPicture& Ground, TPicture& Out);

// Copies Source into Target with its top-left corner at (Left, Top), clipped to Target.
void CopyInto(const TPicture& Source, TPicture& Target, int Left, int Top);
