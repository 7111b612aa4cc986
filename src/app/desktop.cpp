/*
 * Answers geometry questions about a window, falling back to the primary screen and then to an
 * empty rectangle.
 */
#include "app/desktop.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QRect TDesktop::AvailableArea(const QWidget& Window) const {
    if (const QScreen* screen = Window.screen())
        return screen->availableGeometry();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry();
    return {};
}

QMargins FrameMargins(const QWidget& Window) {
    const QRect frame = Window.frameGeometry();
    const QRect client = Window.geometry();
    // QRect's right and bottom lie one pixel inside the edge in both rectangles, so the
    // differences are exact.
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}
