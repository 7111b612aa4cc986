#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// The screen a window stands on, as the features that place windows see it.
class TDesktop {
public:
    virtual ~TDesktop() = default;
    // The part of Window's screen windows may cover: its available geometry, without panels
    // and docks.
    virtual QRect AvailableArea(const QWidget& Window) const;
};

// Window's frame around its client area; none until the window system has framed it.
QMargins FrameMargins(const QWidget& Window);
