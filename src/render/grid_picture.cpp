#include "render/grid_picture.h"

#include "render/pixel_font.h"

namespace {
void HorizontalLine(QImage& Image, int Row, int From, int To, QRgb Colour) {
    for (int x = From; x <= To; ++x)
        Image.setPixel(x, Row, Colour);
}

void VerticalLine(QImage& Image, int Column, int From, int To, QRgb Colour) {
    for (int y = From; y <= To; ++y)
        Image.setPixel(Column, y, Colour);
}

QImage MakeGridPicture() {
    using namespace GridPicture;
    QImage image(Size, Size, QImage::Format_RGB32);
    image.fill(Ground);
    // The axes cross at (127, 127), one pixel up and left of where vertex (0, 0) is drawn.
    HorizontalLine(image, 127, 1, 254, Axis);
    VerticalLine(image, 127, 1, 254, Axis);
    // Grid lines after the axes: where they cross, the grid colour wins.
    for (int at : {64, 192}) {
        HorizontalLine(image, at, 1, 254, GridLine);
        VerticalLine(image, at, 1, 254, GridLine);
    }
    // The frame last: it covers the ends of every line.
    HorizontalLine(image, 0, 0, 255, Frame);
    HorizontalLine(image, 255, 0, 255, Frame);
    VerticalLine(image, 0, 0, 255, Frame);
    VerticalLine(image, 255, 0, 255, Frame);

    PixelFont::DrawText(image, {6, 118}, QStringLiteral("-"), Label);
    PixelFont::DrawText(image, {10, 118}, QStringLiteral("X"), Label);
    PixelFont::DrawText(image, {247, 118}, QStringLiteral("X"), Label);
    PixelFont::DrawText(image, {133, 8}, QStringLiteral("-"), Label);
    PixelFont::DrawText(image, {136, 8}, QStringLiteral("Y"), Label);
    PixelFont::DrawText(image, {132, 243}, QStringLiteral("Y"), Label);
    PixelFont::DrawText(image, {129, 130}, QStringLiteral("0"), Label);
    return image;
}
}  // namespace

const QImage& GridPictureImage() {
    static const QImage picture = MakeGridPicture();
    return picture;
}
