/*
 * Draws a character as straight edges on an opaque white ground, polygon by polygon, so a later
 * polygon covers an earlier one where they cross. Counts stored in the character are capped by the
 * real array sizes before they are used as loop bounds.
 */
#include "app/character_renderer.h"

#include <QPainter>
#include <QPen>
#include <algorithm>

#include "model/edge_parameters.h"
#include "model/polygon_tables.h"
#include "model/view_geometry.h"

namespace {
constexpr qreal ThinWidth = 2.0;
constexpr qreal WideWidth = 6.0;

QPen EdgePen(QRgb Colour, qreal Width) {
    return QPen(QColor::fromRgba(Colour), Width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

void DrawPolygon(QPainter& Painter, const TCharacter& Character, const TPolygon& Polygon,
                 int Index) {
    // Both pens of the polygon live only while its edges are drawn, so any number of
    // polygons is fine.
    const QRgb colour = PolygonDrawColor(Index);
    const QPen thin = EdgePen(colour, ThinWidth);
    const QPen wide = EdgePen(colour, WideWidth);
    // The smallest of the three bounds the loop: a PointsCount of 12 with 8 points and 8
    // parameters draws 8 edges.
    const int corners = std::min<int>({Polygon.PointsCount, static_cast<int>(Polygon.Points.size()),
                                       static_cast<int>(Polygon.Parameters.size())});
    for (int k = 0; k < corners; ++k) {
        TPoint32 a;
        TPoint32 b;
        // An edge with an end that has no position is skipped; the others are still drawn.
        if (!GetPolygonVertexPos(Character, Polygon, k, a) ||
            !GetPolygonVertexPos(Character, Polygon, k + 1, b))
            continue;
        Painter.setPen(GetVolumeFlag(Polygon, k) != 0 ? wide : thin);
        Painter.drawLine(QPoint(a.X, a.Y), QPoint(b.X, b.Y));
    }
}
}  // namespace

void ClearImage(QImage& Image, QRgb Colour) {
    Image.fill(Colour);
}

void DrawCharacterImage(QImage& Layer, const TCharacter& Character) {
    ClearImage(Layer, 0xFFFFFFFFu);
    QPainter painter(&Layer);
    // Without antialiasing an edge pixel gets the pen's exact colour, not a blend with white.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int polygons =
        std::min<int>(Character.PolygonsCount, static_cast<int>(Character.Polygons.size()));
    for (int i = 0; i < polygons; ++i)
        DrawPolygon(painter, Character, Character.Polygons[static_cast<size_t>(i)], i);
}

QImage NewCharacterLayer() {
    // The pixels start uninitialised; DrawCharacterImage fills them before it draws.
    return QImage(256, 256, QImage::Format_ARGB32_Premultiplied);
}
