/*
 * Turns the core's pictures into QImages that own their pixels, and enlarges images by whole
 * factors.
 */
#include "render/view_picture.h"

#include <algorithm>
#include <cstring>

#include "model/character_drawing.h"
#include "raster/grid_picture.h"

QImage ImageOfPicture(const TPicture& Picture) {
    // This QImage constructor only borrows the buffer; copy() gives the result its own pixels, so
    // it can outlive Picture.
    return QImage(reinterpret_cast<const uchar*>(Picture.Pixels()), Picture.Width(),
                  Picture.Height(), Picture.BytesPerLine(), QImage::Format_RGB32)
        .copy();
}

QImage CharacterImage(const TCharacter& Character, bool Grid) {
    return ImageOfPicture(CharacterPicture(Character, Grid));
}

QImage GridImage() {
    return ImageOfPicture(GridPictureImage());
}

QImage EnlargedPicture(const QImage& Picture, int Scale) {
    if (Scale <= 1)
        return Picture;
    // The loops below treat a scan line as an array of QRgb, which needs a 32-bit format.
    const QImage source = Picture.convertToFormat(QImage::Format_RGB32);
    QImage out(source.width() * Scale, source.height() * Scale, QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* first = reinterpret_cast<QRgb*>(out.scanLine(y * Scale));
        // With Scale 3, source pixel 2 fills columns 6 to 8 of the band's first row.
        for (int x = 0; x < source.width(); ++x)
            std::fill_n(first + x * Scale, Scale, in[x]);
        // The other rows of the band repeat the first.
        const auto bytes = static_cast<size_t>(out.bytesPerLine());
        for (int r = 1; r < Scale; ++r)
            std::memcpy(out.scanLine(y * Scale + r), first, bytes);
    }
    return out;
}
