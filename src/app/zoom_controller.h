#pragma once

#include <QObject>
#include <vector>

class QAction;
class QMenu;
class QWidget;

// "Zoom" in the More menu: 1x to 4x, Ctrl+Plus (or Ctrl+=), Ctrl+Minus, Ctrl+0 for 1x,
// remembered in the settings. Whoever lays out the view follows ZoomChanged.
class TZoomController : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxZoom = 4;

    // The keys work anywhere in Window.
    TZoomController(QWidget* Window, QMenu* More);
    int Zoom() const { return FZoom; }
    void SetZoom(int K);
    // Applies the zoom the settings remember.
    void ApplySavedZoom();

signals:
    void ZoomChanged(int K);

private:
    std::vector<QAction*> FItems;  // 1x to 4x
    int FZoom = 1;
};
