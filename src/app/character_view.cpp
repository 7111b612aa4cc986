#include "app/character_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "render/character_renderer.h"
#include "render/grid_picture.h"
#include "render/reference_picture.h"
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
    FOverReference = QImage();
    update();
}

void TCharacterView::SetZoom(int K) {
    FZoom = K;
    setFixedSize(Size * K, Size * K);
    FReferenceGround = QImage();
    update();
}

void TCharacterView::SetReference(const QImage& Picture) {
    FReference = Picture;
    ReferenceChanged();
}

void TCharacterView::SetReferenceOpacity(double Opacity) {
    FReferenceOpacity = Opacity;
    ReferenceChanged();
}

void TCharacterView::SetReferenceShown(bool Shown) {
    FReferenceShown = Shown;
    ReferenceChanged();
}

void TCharacterView::ReferenceChanged() {
    FReferenceGround = QImage();
    FOverReference = QImage();
    update();
}

void TCharacterView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (ReferenceShown()) {
        if (FReferenceGround.isNull())
            FReferenceGround = ReferenceGround(FReference, Size, FZoom, FReferenceOpacity);
        if (FOverReference.isNull())
            TransparentGround(FComposed, FOverReference);
        painter.drawImage(0, 0, FReferenceGround);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QRect(0, 0, Size * FZoom, Size * FZoom), FOverReference);
        return;
    }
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
