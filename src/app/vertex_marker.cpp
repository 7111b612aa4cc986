#include "app/vertex_marker.h"

#include <QMouseEvent>
#include <QPainter>

TVertexMarker::TVertexMarker(int Index, QWidget* Parent) : QWidget(Parent), FIndex(Index) {
    setObjectName(QStringLiteral("marker%1").arg(Index));
    setFixedSize(Size, Size);
    setMouseTracking(true);  // resting on a marker shows its vertex's coordinates
    setFocusPolicy(Qt::NoFocus);
}

void TVertexMarker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    // The rectangle of an outlined ellipse spans one pixel more than its size.
    painter.drawEllipse(QRect(0, 0, Size - 1, Size - 1));
}

void TVertexMarker::mousePressEvent(QMouseEvent* Event) {
    emit Pressed(FIndex, Event);
}

void TVertexMarker::mouseMoveEvent(QMouseEvent* Event) {
    emit Moved(FIndex, Event);
}

void TVertexMarker::mouseReleaseEvent(QMouseEvent* Event) {
    emit Released(FIndex, Event);
}
