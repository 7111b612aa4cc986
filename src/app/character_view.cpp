#include "app/character_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/reference_picture.h"
#include "raster/grid_picture.h"

namespace {
// The bytes of Picture as a QImage, shared, not copied: QImage only reads them.
QImage ImageOver(const TPicture& Picture, QImage::Format Format) {
    // The result points into Picture's memory, so Picture must outlive it and keep its buffer.
    return QImage(reinterpret_cast<const uchar*>(Picture.Pixels()), Picture.Width(),
                  Picture.Height(), Picture.BytesPerLine(), Format);
}

const TPicture& Blank() {
    // Static, because the QImage built over its bytes is used after this function has returned.
    static const TPicture blank(TCharacterView::Size, TCharacterView::Size);
    return blank;
}
}  // namespace

TCharacterView::TCharacterView(QWidget* Parent) : QWidget(Parent) {
    setObjectName(QStringLiteral("img1"));
    setFixedSize(Size, Size);
    setMouseTracking(true);  // moves without a button show the coordinates
    // Qt no longer erases the background, so paintEvent has to cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage TCharacterView::Layer() const {
    return ImageOver(FSource.Layer ? FSource.Layer() : Blank(), QImage::Format_ARGB32);
}

QImage TCharacterView::Composed() const {
    return ImageOver(FSource.OverGrid ? FSource.OverGrid() : GridPictureImage(),
                     QImage::Format_RGB32);
}

void TCharacterView::LayerChanged() {
    // The ground does not depend on the character and is kept.
    FOverReference = QImage();
    update();
}

void TCharacterView::SetZoom(int K) {
    FZoom = K;
    setFixedSize(Size * K, Size * K);
    // The ground is built at the zoom and must be remade; FOverReference stays at 1x and is
    // stretched when painted, to 768 x 768 at zoom 3.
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
    const QImage composed = Composed();
    if (ReferenceShown()) {
        if (FReferenceGround.isNull())
            FReferenceGround = ReferenceGround(FReference, Size, FZoom, FReferenceOpacity);
        if (FOverReference.isNull())
            TransparentGround(composed, FOverReference);
        painter.drawImage(0, 0, FReferenceGround);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QRect(0, 0, Size * FZoom, Size * FZoom), FOverReference);
        return;
    }
    if (FZoom == 1) {
        painter.drawImage(0, 0, composed);
        return;
    }
    // Nearest pixel, never smoothed: the zoomed picture is exactly the 1x one in blocks.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(0, 0, Size * FZoom, Size * FZoom), composed);
}

void TCharacterView::mousePressEvent(QMouseEvent* Event) {
    // Event lives only for the duration of this call, so slots must be connected directly and must
    // not keep the pointer.
    emit Pressed(Event);
}

void TCharacterView::mouseMoveEvent(QMouseEvent* Event) {
    emit Moved(Event);
}

void TCharacterView::mouseReleaseEvent(QMouseEvent* Event) {
    emit Released(Event);
}
