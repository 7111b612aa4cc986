/*
 * Offers the zoom steps in a menu and by keys, and keeps the window on its screen as it grows.
 * Every change ends in SetZoom, which ticks the item, saves the factor, emits ZoomChanged, then
 * moves the window inside and updates the enabled items. Whoever lays out the window has to resize
 * it within that signal, because the steps after it measure the window's current size.
 */
#include "app/zoom_controller.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QMenu>
#include <QWidget>
#include <algorithm>

#include "app/character_view.h"
#include "app/desktop.h"
#include "app/editor_settings.h"
#include "app/keyed_action.h"
#include "app/window_placement.h"

TZoomController::TZoomController(QWidget* Window, QMenu* More, const TDesktop& Desktop)
    : QObject(Window), FWindow(Window), FDesktop(Desktop) {
    Window->installEventFilter(this);
    QMenu* menu = More->addMenu(QStringLiteral("Zoom"));
    menu->setObjectName(QStringLiteral("ZoomMenu"));
    // The window may have gone to another screen, or the screen changed, since the last zoom.
    connect(menu, &QMenu::aboutToShow, this, &TZoomController::OfferFittingZooms);
    auto* group = new QActionGroup(this);
    for (int k = 1; k <= MaxZoom; ++k) {
        QAction* action = menu->addAction(QStringLiteral("%1x").arg(k));
        action->setObjectName(QStringLiteral("actZoom%1").arg(k));
        action->setCheckable(true);
        action->setChecked(k == 1);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, k] { ZoomIfItFits(k); });
        FItems.push_back(action);
    }
    menu->addSeparator();
    const auto addKeyed = [this, menu, Window](const char* Name, const QString& Text,
                                               const QList<QKeySequence>& Keys, auto Handler) {
        QAction* action = AddKeyedAction(Window, Name, Keys, menu, Text);
        connect(action, &QAction::triggered, this, Handler);
        return action;
    };
    // Ctrl+= is Ctrl+Plus without Shift on keyboards where + shares the = key.
    FZoomIn =
        addKeyed("actZoomIn", QStringLiteral("Zoom In"),
                 {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
                 [this] { ZoomIfItFits(FZoom + 1); });
    addKeyed("actZoomOut", QStringLiteral("Zoom Out"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
             [this] { SetZoom(FZoom - 1); });
    addKeyed("actZoomReset", QStringLiteral("Actual Size"), {QKeySequence(Qt::CTRL | Qt::Key_0)},
             [this] { SetZoom(1); });
}

bool TZoomController::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == FWindow && Event->type() == QEvent::ScreenChangeInternal)
        OfferFittingZooms();
    return false;
}

// With 4x saved and room only for 2x, the loop stops at 2, and SetZoom then saves 2 as the new
// setting.
void TZoomController::ApplySavedZoom() {
    int k = EditorSettings::Zoom(MaxZoom);
    while (k > 1 && !Fits(k))
        --k;
    SetZoom(k);
    const QRect area = FDesktop.AvailableArea(*FWindow);
    // Centres by the size without the frame: a 400 x 300 window in a 1000 x 800 area at (0, 0)
    // goes to (300, 250). KeepWindowInside then takes the frame into account.
    if (area.isValid())
        FWindow->move(area.center() - FWindow->rect().center());
    KeepWindowInside();
}

// On refusal the tick goes back to the current zoom, since a chosen item may already have ticked
// itself in the exclusive group.
bool TZoomController::ZoomIfItFits(int K) {
    K = std::clamp(K, 1, MaxZoom);
    if (!Fits(K)) {
        // A disabled item never comes here; a key might, and leaves the zoom as it is.
        FItems[static_cast<size_t>(FZoom - 1)]->setChecked(true);
        OfferFittingZooms();
        return false;
    }
    SetZoom(K);
    return true;
}

// Clamping lets Zoom Out at 1x ask for 0 and stay at 1.
void TZoomController::SetZoom(int K) {
    K = std::clamp(K, 1, MaxZoom);
    FItems[static_cast<size_t>(K - 1)]->setChecked(true);
    if (K != EditorSettings::Zoom(MaxZoom))
        EditorSettings::SetZoom(K);
    // FZoom changes before the signal, so a slot that calls Zoom() gets the new factor.
    if (K != FZoom) {
        FZoom = K;
        emit ZoomChanged(K);
    }
    KeepWindowInside();
    OfferFittingZooms();
}

// Going from 1x to 3x adds twice the view's size each way; going down, growth is negative. This
// holds only while the window is laid out for FZoom.
QSize TZoomController::FrameSizeAt(int K) const {
    // The view grows by its 1x size at each step, and the window with it.
    const int growth = TCharacterView::Size * (K - FZoom);
    const QMargins frame = FrameMargins(*FWindow);
    return FWindow->size() + QSize(growth, growth) +
           QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
}

// 1x always counts as fitting, so at least one item stays enabled on the smallest screen.
bool TZoomController::Fits(int K) const {
    const QRect area = FDesktop.AvailableArea(*FWindow);
    // With no screen to ask, every zoom is offered as it always was.
    if (!area.isValid() || K <= 1)
        return true;
    const QSize size = FrameSizeAt(K);
    return size.width() <= area.width() && size.height() <= area.height();
}

void TZoomController::OfferFittingZooms() {
    for (int k = 1; k <= MaxZoom; ++k)
        FItems[static_cast<size_t>(k - 1)]->setEnabled(Fits(k));
    FZoomIn->setEnabled(FZoom < MaxZoom && Fits(FZoom + 1));
}

// A frame 600 wide at x = 700 in an area 1200 wide from 0 moves to x = 600.
void TZoomController::KeepWindowInside() {
    const QRect area = FDesktop.AvailableArea(*FWindow);
    if (!area.isValid())
        return;
    const QRect frame(FWindow->pos(), FrameSizeAt(FZoom));
    const QPoint kept = WindowPlacement::KeptInside(frame, area).topLeft();
    if (kept != FWindow->pos())
        FWindow->move(kept);
}
