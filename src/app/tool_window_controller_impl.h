/*
 * Implements a menu item that opens a tool window. A click calls Show, which makes and places the
 * window the first time, then shows and raises it and leaves the focus to the virtual Shown.
 */
#pragma once

// The members of TToolWindowController, for the files that instantiate it.

#include <QAction>
#include <QMenu>

#include "app/tool_window_controller.h"
#include "app/tool_window_place.h"

template <typename TWindow>
TToolWindowController<TWindow>::TToolWindowController(QWidget* Window, QMenu* More,
                                                      TEditorDocument& Document,
                                                      const TDesktop& Desktop, const QString& Item,
                                                      const char* ItemName)
    : QObject(Window), FWindow(Window), FDocument(Document), FDesktop(Desktop) {
    QAction* item = More->addAction(Item);
    item->setObjectName(QLatin1String(ItemName));
    connect(item, &QAction::triggered, this, [this] { Show(); });
}

template <typename TWindow>
TWindow* TToolWindowController<TWindow>::Show() {
    // The pointer is never reset, so a closed tool window must only be hidden, not deleted: the
    // next call uses it again.
    if (!FToolWindow) {
        FToolWindow = new TWindow(FDocument, FWindow);
        // Placed before it is shown, so it does not appear elsewhere first and then jump.
        PlaceToolWindow(*FToolWindow, *FWindow, FDesktop);
    }
    FToolWindow->show();
    FToolWindow->raise();
    Shown(*FToolWindow);
    return FToolWindow;
}

template <typename TWindow>
void TToolWindowController<TWindow>::Shown(TWindow& ToolWindow) {
    ToolWindow.activateWindow();
}
