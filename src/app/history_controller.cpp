/*
 * Adapts the shared tool window controller to the history list: its template is instantiated here,
 * where the window's full type is known, and Shown refreshes the list.
 */
#include "app/history_controller.h"

#include "app/history_window.h"
#include "app/tool_window_controller_impl.h"

template class TToolWindowController<THistoryWindow>;

THistoryController::THistoryController(QWidget* Window, QMenu* More, TEditorDocument& Document,
                                       const TDesktop& Desktop)
    : TToolWindowController(Window, More, Document, Desktop, QStringLiteral("History"),
                            "actHistory") {}

void THistoryController::Shown(THistoryWindow& ToolWindow) {
    ToolWindow.Refresh();
}
