#include "app/character_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "render/character_renderer.h"
#include "render/grid_picture.h"
#include "render/view_picture.h"

namespace {
constexpr QRgb White = 0xFFFFFFFFu;
}

TCharacterView::TCharacterView(QWidget* Parent)
    : QWidget(Parent), FLayer(NewCharacterLayer()), FComposed(GridPictureImage()) {
    setObjectName(QStringLiteral("img1"));
    setFixedSize(Size, Size);
    setMouseTracking(true);  // moves without a button show the coordinates
    setAttribute(Qt::WA_OpaquePaintEvent);
    ClearImage(FLayer, White);
}

QRgb TCharacterView::LayerPixel(int X, int Y) const {
    return FLayer.valid(X, Y) ? FLayer.pixel(X, Y) : White;
}

void TCharacterView::LayerChanged() {
    ComposeOverGrid(FLayer, FComposed);
    update();
}

void TCharacterView::SetZoom(int K) {
    FZoom = K;
    setFixedSize(Size * K, Size * K);
    update();
}

void TCharacterView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (FZoom == 1) {
        painter.drawImage(0, 0, FComposed);
        return;
    }
    // Nearest pixel, never smoothed: the zoomed picture is exactly the 1x one in blocks.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(0, 0, Size * FZoom, Size * FZoom), FComposed);
}

void TCharacterView::mousePressEvent(QMouseEvent* Event) {
    emit Pressed(Event);
}

void TCharacterView::mouseMoveEvent(QMouseEvent* Event) {
    emit Moved(Event);
}

void TCharacterView::mouseReleaseEvent(QMouseEvent* Event) {
    emit Released(Event);
}
