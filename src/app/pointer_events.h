#pragma once

#include <QMouseEvent>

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
