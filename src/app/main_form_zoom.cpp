#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QPushButton>
#include <algorithm>
#include <initializer_list>

#include "app/character_view.h"
#include "app/editor_settings.h"
#include "app/main_form.h"
#include "app/status_panels.h"
#include "app/tool_bar.h"

namespace {
// How far everything below the view moves at zoom K.
int Growth(int K) {
    return TCharacterView::Size * (K - 1);
}
}  // namespace

void TForm1::CreateZoomMenu() {
    ZoomMenu = MoreMenu->addMenu(QStringLiteral("Zoom"));
    ZoomMenu->setObjectName(QStringLiteral("ZoomMenu"));
    auto* group = new QActionGroup(this);
    for (int k = 1; k <= MaxZoom; ++k) {
        QAction* action = ZoomMenu->addAction(QStringLiteral("%1x").arg(k));
        action->setObjectName(QStringLiteral("actZoom%1").arg(k));
        action->setCheckable(true);
        action->setChecked(k == 1);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, k] { SetZoom(k); });
        ZoomItems.push_back(action);
    }
    ZoomMenu->addSeparator();
    const auto addKeyed = [this](const char* Name, const QString& Text,
                                 const QList<QKeySequence>& Keys, auto Handler) {
        QAction* action = ZoomMenu->addAction(Text);
        action->setObjectName(QLatin1String(Name));
        action->setShortcuts(Keys);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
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

void TForm1::ApplySavedZoom() {
    SetZoom(EditorSettings::Zoom(MaxZoom));
}

// The view grows to 256k x 256k, drawn from the 1x picture; the controls below it keep their
// order and spacing and move down with it; the window grows to fit and stays fixed-size.
void TForm1::SetZoom(int K) {
    K = std::clamp(K, 1, MaxZoom);
    ZoomItems[static_cast<size_t>(K - 1)]->setChecked(true);
    if (K != EditorSettings::Zoom(MaxZoom))
        EditorSettings::SetZoom(K);
    if (K == FZoom)
        return;
    const int down = Growth(K) - Growth(FZoom);
    FZoom = K;
    for (QWidget* below :
         std::initializer_list<QWidget*>{btnShiftUp, btnShiftDown, btnShiftLeft, btnShiftRight,
                                         btnFlipByX, btnFlipByY, Previous, Next, stat2, stat1})
        below->move(below->x(), below->y() + down);
    setFixedSize(ClientWidth + Growth(K), ClientHeight + Growth(K));
    tlb1->resize(width(), TToolBar::Height);
    stat2->resize(width(), stat2->height());
    stat1->resize(width(), stat1->height());
    img1->SetZoom(K);
    PlaceMarkers();
}
