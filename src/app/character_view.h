#pragma once

#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <functional>

#include "raster/picture.h"

// The 256 x 256 view: shows the core's picture of the character shown (its character layer over
// the grid picture, whose white lets the grid show through) straight from the core's bytes.
// The layer is what the polygon pick reads. Zoomed k times the widget is 256k x 256k and shows each
// pixel of the 1x picture as a k x k block, unsmoothed. A reference picture, when there is one,
// lies between the white ground and the grid, smoothly scaled; nothing but the screen shows it.
class TCharacterView : public QWidget {
    Q_OBJECT
public:
    static constexpr int Size = 256;
    explicit TCharacterView(QWidget* Parent);

    // Where the pictures come from: the core's character layer and that layer over the grid,
    // each drawn when asked for if the character changed.
    struct TPictureSource {
        std::function<const TPicture&()> Layer;
        std::function<const TPicture&()> OverGrid;
    };
    void SetPictureSource(TPictureSource Source) { FSource = std::move(Source); }

    // The core's layer, ARGB, over the core's bytes (valid until the character next changes).
    QImage Layer() const;
    // The character changed: repaint.
    void LayerChanged();
    // What the view shows: the grid where the layer is white, the layer elsewhere; RGB32 over
    // the core's bytes.
    QImage Composed() const;
    int Zoom() const { return FZoom; }
    void SetZoom(int K);
    // The reference picture (a null image: none), its opacity (0 to 1) and whether it shows.
    void SetReference(const QImage& Picture);
    void SetReferenceOpacity(double Opacity);
    void SetReferenceShown(bool Shown);

signals:
    void Pressed(QMouseEvent* Event);
    void Moved(QMouseEvent* Event);
    void Released(QMouseEvent* Event);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    bool ReferenceShown() const { return FReferenceShown && !FReference.isNull(); }
    // The reference ground and the composition over it are rebuilt when next painted.
    void ReferenceChanged();

    TPictureSource FSource;
    int FZoom = 1;
    QImage FReference;
    double FReferenceOpacity = 0.4;
    bool FReferenceShown = true;
    QImage FReferenceGround;  // at the zoom; null until painted
    QImage FOverReference;    // FComposed with its white ground transparent; null until painted
};
