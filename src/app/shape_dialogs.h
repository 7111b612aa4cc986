#pragma once

#include <optional>

#include "app/shape_controller.h"

class QWidget;

// The real questions of Rotate and Scale, each opening on the answer given last.
std::optional<int> RotationDialog(QWidget* Parent, int Initial);
// Two percentages, linked (one follows the other) while "Link X and Y" is checked, as it is
// when they start equal.
std::optional<TShapeDialogs::TScaleChoice> ScaleDialog(QWidget* Parent,
                                                       TShapeDialogs::TScaleChoice Initial);
