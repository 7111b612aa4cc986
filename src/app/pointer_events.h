#pragma once

#include <QMouseEvent>
#include <QPoint>
#include <QPointF>
#include <cmath>

#include "model/editor_types.h"

// Translations of Qt's pointer events into the editing session's terms.
inline TModifiers ModifiersOf(Qt::KeyboardModifiers Mods) {
    return {Mods.testFlag(Qt::ShiftModifier), Mods.testFlag(Qt::ControlModifier)};
}

inline TMouseButton ButtonOf(Qt::MouseButton Button) {
    switch (Button) {
        case Qt::LeftButton:
            return TMouseButton::Left;
        case Qt::MiddleButton:
            return TMouseButton::Middle;
        default:
            return TMouseButton::Right;
    }
}

// The view pixel under a pointer at At (relative to the view or to a marker) when the view is
// zoomed K times: At divided by K, rounded down, also left of and above the view where a drag
// may go.
inline QPoint ViewPixelOf(QPointF At, int K) {
    if (K == 1)
        return At.toPoint();
    return {static_cast<int>(std::floor(At.x() / K)), static_cast<int>(std::floor(At.y() / K))};
}
