#include "app/zoom_controller.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QWidget>
#include <algorithm>

#include "app/editor_settings.h"

TZoomController::TZoomController(QWidget* Window, QMenu* More) : QObject(Window) {
    QMenu* menu = More->addMenu(QStringLiteral("Zoom"));
    menu->setObjectName(QStringLiteral("ZoomMenu"));
    auto* group = new QActionGroup(this);
    for (int k = 1; k <= MaxZoom; ++k) {
        QAction* action = menu->addAction(QStringLiteral("%1x").arg(k));
        action->setObjectName(QStringLiteral("actZoom%1").arg(k));
        action->setCheckable(true);
        action->setChecked(k == 1);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, k] { SetZoom(k); });
        FItems.push_back(action);
    }
    menu->addSeparator();
    const auto addKeyed = [this, menu, Window](const char* Name, const QString& Text,
                                               const QList<QKeySequence>& Keys, auto Handler) {
        QAction* action = menu->addAction(Text);
        action->setObjectName(QLatin1String(Name));
        action->setShortcuts(Keys);
        action->setShortcutContext(Qt::WindowShortcut);
        Window->addAction(action);
        connect(action, &QAction::triggered, this, Handler);
    };
    // Ctrl+= is Ctrl+Plus without Shift on keyboards where + shares the = key.
    addKeyed("actZoomIn", QStringLiteral("Zoom In"),
             {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
             [this] { SetZoom(FZoom + 1); });
    addKeyed("actZoomOut", QStringLiteral("Zoom Out"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
             [this] { SetZoom(FZoom - 1); });
    addKeyed("actZoomReset", QStringLiteral("Actual Size"), {QKeySequence(Qt::CTRL | Qt::Key_0)},
             [this] { SetZoom(1); });
}

void TZoomController::ApplySavedZoom() {
    SetZoom(EditorSettings::Zoom(MaxZoom));
}

void TZoomController::SetZoom(int K) {
    K = std::clamp(K, 1, MaxZoom);
    FItems[static_cast<size_t>(K - 1)]->setChecked(true);
    if (K != EditorSettings::Zoom(MaxZoom))
        EditorSettings::SetZoom(K);
    if (K == FZoom)
        return;
    FZoom = K;
    emit ZoomChanged(K);
}
