#pragma once

#include <QObject>
#include <QSize>
#include <vector>

class QAction;
class QMenu;
class QWidget;
class TDesktop;

// "Zoom" in the More menu: 1x to 4x, Ctrl+Plus (or Ctrl+=), Ctrl+Minus, Ctrl+0 for 1x,
// remembered in the settings. Whoever lays out the view follows ZoomChanged. The window stays
// inside its screen: after a zoom it moves as little as needed, and a zoom at which it cannot
// fit the screen is not offered (its item disabled, Zoom In stopping below it).
class TZoomController : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxZoom = 4;

    // The keys work anywhere in Window.
    TZoomController(QWidget* Window, QMenu* More, const TDesktop& Desktop);
    int Zoom() const { return FZoom; }
    // Zoom K, whether the screen holds it or not (the window then keeps its title bar on the
    // screen).
    void SetZoom(int K);
    // Zoom K if the screen holds it, as the menu and the keys do; false when it does not.
    bool ZoomIfItFits(int K);
    // The window's first place: the zoom the settings remember, reduced until the window fits
    // its screen, and the window centred there.
    void ApplySavedZoom();
    // Whether the window at zoom K, frame included, fits the screen it is on.
    bool Fits(int K) const;

signals:
    void ZoomChanged(int K);

protected:
    // The window gone to another screen: the zooms offered follow it.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // Enables the zooms that fit the screen as it is now.
    void OfferFittingZooms();
    void KeepWindowInside();
    QSize FrameSizeAt(int K) const;

    QWidget* FWindow;
    const TDesktop& FDesktop;
    std::vector<QAction*> FItems;  // 1x to 4x
    QAction* FZoomIn = nullptr;
    int FZoom = 1;
};
