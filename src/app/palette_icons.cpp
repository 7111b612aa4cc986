/*
 * Recolours tool bar icons for dark palettes and measures colours for contrast. PaletteIcon
 * decides by the luminance of the button colour: a light palette gets the icon untouched, a dark
 * one gets pixmaps made at three sizes and rewritten pixel by pixel.
 */
#include "app/palette_icons.h"

#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace {
// Undoes the sRGB gamma of one channel in 0 to 1, since the luminance weights apply to linear
// light.
double Linear(double Channel) {
    return Channel <= 0.04045 ? Channel / 12.92 : std::pow((Channel + 0.055) / 1.055, 2.4);
}

// Lightness at least this on a dark palette: about 3:1 against a dark grey button even for a
// saturated blue.
constexpr double LightestDark = 0.68;
}  // namespace

double RelativeLuminance(const QColor& Colour) {
    return 0.2126 * Linear(Colour.redF()) + 0.7152 * Linear(Colour.greenF()) +
           0.0722 * Linear(Colour.blueF());
}

double ContrastRatio(const QColor& A, const QColor& B) {
    const double a = RelativeLuminance(A), b = RelativeLuminance(B);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QIcon PaletteIcon(const QString& Resource, const QPalette& Palette) {
    const QIcon drawn(Resource);
    if (RelativeLuminance(Palette.color(QPalette::Button)) >= 0.18)  // mid grey and lighter
        return drawn;
    QIcon light;
    for (const int size : {16, 32, 48}) {
        // Format_ARGB32 is not premultiplied, so the colours read below are the true ones at
        // partial alpha too.
        QImage image = drawn.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = QColor::fromRgba(line[x]);
                if (pixel.alpha() == 0)
                    continue;
                float hue, saturation, lightness, alpha;
                pixel.getHslF(&hue, &saturation, &lightness, &alpha);
                if (lightness >= LightestDark)
                    continue;
                // Black (0) becomes 1 and lightness 0.25 becomes 0.75, but 0.5 would stay at 0.5
                // and is raised to 0.68.
                const double mirrored = std::max(1.0 - lightness, LightestDark);
                line[x] =
                    QColor::fromHslF(hue, saturation, static_cast<float>(mirrored), alpha).rgba();
            }
        }
        light.addPixmap(QPixmap::fromImage(image));
    }
    return light;
}
