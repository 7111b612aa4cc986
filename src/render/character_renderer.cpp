/*
 * Paints a character's edges into a reusable image with QPainter. NewCharacterLayer supplies an
 * image of the right size and format, and DrawCharacterImage wipes it before drawing, so nothing
 * of an earlier character remains.
 */
#include "render/character_renderer.h"

#include <QPainter>
#include <QPen>

#include "render/character_edges.h"

void ClearImage(QImage& Image, QRgb Colour) {
    Image.fill(Colour);
}

void DrawCharacterImage(QImage& Layer, const TCharacter& Character) {
    ClearImage(Layer, 0xFFFFFFFFu);
    QPainter painter(&Layer);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A pen is set only when colour or width changes: most edges share their neighbour's.
    QRgb colour = 0;
    // No drawn edge has width 0, so the first one sets the pen.
    int width = 0;
    ForEachDrawnEdge(Character, [&](const TDrawnEdge& Edge) {
        if (Edge.Colour != colour || Edge.Width != width) {
            colour = Edge.Colour;
            width = Edge.Width;
            painter.setPen(
                QPen(QColor::fromRgba(colour), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        }
        painter.drawLine(Edge.From, Edge.To);
    });
}

QImage NewCharacterLayer() {
    // The pixels are uninitialised until the layer is cleared.
    return QImage(256, 256, QImage::Format_ARGB32_Premultiplied);
}
