#pragma once

#include <QImage>
#include <QMouseEvent>
#include <QWidget>

// The 256 x 256 view: the grid picture below and the drawn layer above it, whose white pixels
// let the grid show through. The layer is what the renderer draws on and what the polygon
// pick reads. Zoomed k times the widget is 256k x 256k and shows each pixel of the 1x picture
// as a k x k block, unsmoothed. A reference picture, when there is one, lies between the white
// ground and the grid, smoothly scaled; nothing but the screen shows it.
class TCharacterView : public QWidget {
    Q_OBJECT
public:
    static constexpr int Size = 256;
    explicit TCharacterView(QWidget* Parent);

    QImage& Layer() { return FLayer; }
    const QImage& Layer() const { return FLayer; }
    // ARGB of the layer at (X, Y); white outside the view.
    QRgb LayerPixel(int X, int Y) const;
    // The layer changed: recompose and repaint.
    void LayerChanged();
    // What the view shows: the grid where the layer is white, the layer elsewhere.
    const QImage& Composed() const { return FComposed; }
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

    QImage FLayer;
    QImage FComposed;
    int FZoom = 1;
    QImage FReference;
    double FReferenceOpacity = 0.4;
    bool FReferenceShown = true;
    QImage FReferenceGround;  // at the zoom; null until painted
    QImage FOverReference;    // FComposed with its white ground transparent; null until painted
};
