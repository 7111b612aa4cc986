#pragma once

// Drivers of the window tests for the pointer, the keyboard and the context menus. Events go
// in at the window-system layer, so Qt routes them as it routes a user's: the pressed widget
// keeps the pointer until the release, moves without a button reach the widget under the
// pointer, keys go through the shortcut map to the focus widget, and a context menu takes the
// pointer and keys while it is open; a TMenuAnswer reads it and picks an item.

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <functional>

// A pixel of Colour at Nominal or right beside it (where a pen of width 2 put it), or (-1, -1).
inline QPoint ColourNear(const QImage& Layer, QPoint Nominal, QRgb Colour) {
    for (const QPoint d : {QPoint(0, 0), QPoint(0, -1), QPoint(0, 1), QPoint(-1, 0), QPoint(1, 0)})
        if (Layer.valid(Nominal + d) && Layer.pixel(Nominal + d) == Colour)
            return Nominal + d;
    return {-1, -1};
}

// One item of a menu as it was shown.
struct TShownItem {
    QString Text;
    bool Checkable = false;
    bool Checked = false;
    bool Enabled = false;
};

// Mouse events on Window, positions given relative to any of its widgets. A press or release
// away from where the pointer last was comes after a move there, as Qt makes it.
class TPointer {
public:
    explicit TPointer(QWidget* Window) : FWindow(Window) {}

    void Press(QWidget* On, QPoint At, Qt::MouseButton Button = Qt::LeftButton,
               Qt::KeyboardModifiers Mods = {}) {
        FLast = ToWindow(On, At);
        QTest::mousePress(Handle(), Button, Mods, FLast);
    }
    void Release(QWidget* On, QPoint At, Qt::MouseButton Button = Qt::LeftButton,
                 Qt::KeyboardModifiers Mods = {}) {
        FLast = ToWindow(On, At);
        QTest::mouseRelease(Handle(), Button, Mods, FLast);
    }
    // Released where the pointer is.
    void Release(Qt::MouseButton Button = Qt::LeftButton, Qt::KeyboardModifiers Mods = {}) {
        QTest::mouseRelease(Handle(), Button, Mods, FLast);
    }
    // A move with whatever buttons are held and the given modifier keys.
    void Move(QWidget* Relative, QPoint At, Qt::KeyboardModifiers Mods = {}) {
        QWindow* window = Handle();
        const QPoint local = ToWindow(Relative, At);
        FLast = local;
        qt_handleMouseEvent(window, local, window->mapToGlobal(local),
                            QTestPrivate::qtestMouseButtons, Qt::NoButton, QEvent::MouseMove, Mods,
                            ++QTest::lastMouseTimestamp);
        QCoreApplication::processEvents();
    }
    // A key pressed and released on the window, as the keyboard sends it.
    void Key(Qt::Key Key, Qt::KeyboardModifiers Mods = {}) { QTest::keyClick(Handle(), Key, Mods); }

private:
    QWindow* Handle() const { return FWindow->windowHandle(); }
    QPoint ToWindow(QWidget* On, QPoint At) const {
        return On == FWindow ? At : On->mapTo(FWindow, At);
    }

    QWidget* FWindow;
    QPoint FLast;  // where the pointer is, in the window
};

// Answers every context menu that opens while it lives: records what the menu shows, then
// chooses the item with the current choice's text (by the keyboard, as a user may) or, when
// there is no such item, or it is disabled, closes the menu with Escape. It looks once per turn
// of the event loop, so it has to exist before the press that opens a menu.
class TMenuAnswer {
public:
    explicit TMenuAnswer(QString Choice = {}) : FChoice(std::move(Choice)) {
        FTimer.setInterval(0);
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Poll(); });
        FTimer.start();
    }

    int Shown = 0;               // menus answered
    QMenu* Menu = nullptr;       // the last one
    QPoint TopLeft;              // its place on the screen when it showed
    QList<TShownItem> Items;     // its items, top to bottom
    bool ChoiceEnabled = false;  // the chosen item could be chosen

    QStringList Texts() const {
        QStringList texts;
        for (const TShownItem& item : Items)
            texts << item.Text;
        return texts;
    }
    // The item to choose in the next menus; empty to close them.
    void Choose(QString Choice) { FChoice = std::move(Choice); }

private:
    void Poll() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        ++Shown;
        Menu = menu;
        TopLeft = menu->pos();
        Items.clear();
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            Items.push_back(
                {action->text(), action->isCheckable(), action->isChecked(), action->isEnabled()});
            if (!FChoice.isEmpty() && action->text() == FChoice && !chosen)
                chosen = action;
        }
        ChoiceEnabled = chosen && chosen->isEnabled();
        if (ChoiceEnabled) {
            menu->setActiveAction(chosen);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            QTest::keyClick(menu, Qt::Key_Escape);
        }
    }

    QString FChoice;
    QTimer FTimer;
};

// The offscreen platform makes every window it shows active, a menu too, and leaves the hidden
// menu active after it closes; a desktop gives the activation back to the window. Do that here,
// so keys reach the window again.
inline void ReactivateAfterMenu(QWidget& Window) {
    if (QApplication::activeWindow() == &Window)
        return;
    Window.activateWindow();
    if (!QTest::qWaitForWindowActive(&Window))
        qWarning("window did not activate after a menu");
}

// Presses Button on On at At, waits for the menu the press opens to be answered, releases the
// button and gives the activation back to Window.
inline void PressForMenu(QWidget& Window, TMenuAnswer& Answer, QWidget* On, QPoint At,
                         Qt::MouseButton Button = Qt::RightButton) {
    TPointer pointer(&Window);
    const int shown = Answer.Shown;
    pointer.Press(On, At, Button);
    QTRY_COMPARE_WITH_TIMEOUT(Answer.Shown, shown + 1, 5000);
    pointer.Release(Button);
    ReactivateAfterMenu(Window);
}

// Clicks Button and walks Path through its menu and submenus by the keyboard,
// as a user may; true when every step was found. A step not found closes the menus (Escape).
inline bool ChooseFromButtonMenu(QWidget& Window, QWidget* Button, const QStringList& Path) {
    int level = 0;
    bool missing = false;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible() || level >= Path.size())
            return;
        if (!missing)
            for (QAction* action : menu->actions())
                if (action->text() == Path[level] && action->isEnabled()) {
                    menu->setActiveAction(action);
                    ++level;
                    // Right opens a submenu, Return chooses an item.
                    QTest::keyClick(menu, action->menu() ? Qt::Key_Right : Qt::Key_Return);
                    return;
                }
        missing = true;
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    timer.start();
    // The menu runs its own event loop until it closes.
    QTest::mouseClick(Button, Qt::LeftButton);
    timer.stop();
    ReactivateAfterMenu(Window);
    return !missing && level == Path.size();
}
