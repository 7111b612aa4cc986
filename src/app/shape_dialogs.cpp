/*
 * Asks for the rotation angle and the two scale percentages in modal dialogs. Their limits come
 * from TShapeController, so the user can only enter what the controller's clamp lets through
 * unchanged. A cancel gives an empty optional, and no answer is remembered here: the caller
 * supplies the starting values.
 */
#include "app/shape_dialogs.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QInputDialog>
#include <QSpinBox>

std::optional<int> RotationDialog(QWidget* Parent, int Initial) {
    const int limit = TShapeController::MaxDegrees;
    bool ok = false;
    const int degrees =
        QInputDialog::getInt(Parent, QStringLiteral("Rotate"),
                             QStringLiteral("Angle in degrees, clockwise (-%1 to %1):").arg(limit),
                             Initial, -limit, limit, 1, &ok);
    // getInt returns a number after a cancel too, so only the flag tells the two apart.
    if (!ok)
        return std::nullopt;
    return degrees;
}

std::optional<TShapeDialogs::TScaleChoice> ScaleDialog(QWidget* Parent,
                                                       TShapeDialogs::TScaleChoice Initial) {
    QDialog dialog(Parent);
    dialog.setWindowTitle(QStringLiteral("Scale"));
    auto* layout = new QFormLayout(&dialog);
    const auto percent = [&dialog](const char* Name, int Value) {
        auto* box = new QSpinBox(&dialog);
        box->setObjectName(QLatin1String(Name));
        // The range must come before the value: a new spin box goes from 0 to 99 and would cut a
        // value of 100 down to 99.
        box->setRange(TShapeController::MinPercent, TShapeController::MaxPercent);
        box->setSuffix(QStringLiteral(" %"));
        box->setValue(Value);
        return box;
    };
    QSpinBox* x = percent("PercentX", Initial.PercentX);
    QSpinBox* y = percent("PercentY", Initial.PercentY);
    auto* linked = new QCheckBox(QStringLiteral("Link X and Y"), &dialog);
    linked->setChecked(Initial.PercentX == Initial.PercentY);
    layout->addRow(QStringLiteral("X:"), x);
    layout->addRow(QStringLiteral("Y:"), y);
    layout->addRow(linked);
    // The two connections call each other but settle at once: 150 in X sets Y to 150, whose signal
    // sets X to the 150 it already has, and a spin box signals only a real change.
    QObject::connect(x, &QSpinBox::valueChanged, y, [y, linked](int V) {
        if (linked->isChecked())
            y->setValue(V);
    });
    QObject::connect(y, &QSpinBox::valueChanged, x, [x, linked](int V) {
        if (linked->isChecked())
            x->setValue(V);
    });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The boxes are children of the dialog on the stack, so their values are read before it goes
    // out of scope.
    return TShapeDialogs::TScaleChoice{x->value(), y->value()};
}
