#include "render/view_picture.h"

#include "render/character_renderer.h"
#include "render/grid_picture.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr QRgb White = 0xFFFFFFFFu;
}

void ComposeOverGrid(const QImage& Layer, QImage& Out) {
    const QImage& grid = GridPictureImage();
    for (int y = 0; y < GridPicture::Size; ++y) {
        const auto* layer = reinterpret_cast<const QRgb*>(Layer.constScanLine(y));
        const auto* below = reinterpret_cast<const QRgb*>(grid.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(Out.scanLine(y));
        for (int x = 0; x < GridPicture::Size; ++x)
            out[x] = layer[x] == White ? below[x] : layer[x];
    }
}

QImage CharacterPicture(const TCharacter& Character, bool Grid) {
    QImage layer = NewCharacterLayer();
    DrawCharacterImage(layer, Character);
    if (!Grid)
        return layer.convertToFormat(QImage::Format_RGB32);
    QImage picture(GridPicture::Size, GridPicture::Size, QImage::Format_RGB32);
    ComposeOverGrid(layer, picture);
    return picture;
}

QImage EnlargedPicture(const QImage& Picture, int Scale) {
    if (Scale <= 1)
        return Picture;
    const QImage source = Picture.convertToFormat(QImage::Format_RGB32);
    QImage out(source.width() * Scale, source.height() * Scale, QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* first = reinterpret_cast<QRgb*>(out.scanLine(y * Scale));
        for (int x = 0; x < source.width(); ++x)
            std::fill_n(first + x * Scale, Scale, in[x]);
        // The other rows of the band repeat the first.
        const auto bytes = static_cast<size_t>(out.bytesPerLine());
        for (int r = 1; r < Scale; ++r)
            std::memcpy(out.scanLine(y * Scale + r), first, bytes);
    }
    return out;
}
