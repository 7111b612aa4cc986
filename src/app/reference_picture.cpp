/*
 * Composes the reference picture under the grid: ReferenceGround makes the zoomed background, and
 * TransparentGround clears the white of the drawing so that the background shows through.
 */
#include "app/reference_picture.h"

#include <QPainter>

namespace {
constexpr QRgb White = 0xFFFFFFFFu;
}

QRect FittedReferenceRect(QSize Picture, int Side) {
    if (Picture.isEmpty() || Side <= 0)
        return {};
    const QSize fitted = Picture.scaled(Side, Side, Qt::KeepAspectRatio);
    // A 200 x 100 picture in a side of 128 becomes 128 x 64 at (0, 32).
    return {(Side - fitted.width()) / 2, (Side - fitted.height()) / 2, fitted.width(),
            fitted.height()};
}

QImage ReferenceGround(const QImage& Picture, int Side, int Scale, double Opacity) {
    QImage ground(Side * Scale, Side * Scale, QImage::Format_RGB32);
    ground.fill(White);
    const QRect at = FittedReferenceRect(Picture.size(), Side);
    if (at.isEmpty())
        return ground;
    QPainter painter(&ground);
    // A guide: smooth at every zoom, unlike the exact grid and polygons drawn over it.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setOpacity(Opacity);
    // The rectangle is fitted unzoomed and then multiplied, so the picture keeps its place against
    // the grid at each Scale.
    painter.drawImage(QRect(at.topLeft() * Scale, at.size() * Scale), Picture);
    return ground;
}

void TransparentGround(const QImage& Composed, QImage& Out) {
    if (Out.size() != Composed.size() || Out.format() != QImage::Format_ARGB32)
        Out = QImage(Composed.size(), QImage::Format_ARGB32);
    for (int y = 0; y < Composed.height(); ++y) {
        // The top byte is forced to opaque before the test, so 0x00FFFFFF counts as white too.
        // White parts of the drawing itself also turn transparent.
        const auto* in = reinterpret_cast<const QRgb*>(Composed.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(Out.scanLine(y));
        for (int x = 0; x < Composed.width(); ++x)
            out[x] = (in[x] | 0xFF000000u) == White ? 0u : in[x] | 0xFF000000u;
    }
}
