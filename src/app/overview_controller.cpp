/*
 * Supplies the window type and the menu text to the tool window controller template, and
 * instantiates here the code its header declares extern.
 */
#include "app/overview_controller.h"

#include "app/overview_window.h"
#include "app/tool_window_controller_impl.h"

template class TToolWindowController<TOverviewWindow>;

TOverviewController::TOverviewController(QWidget* Window, QMenu* More, TEditorDocument& Document,
                                         const TDesktop& Desktop)
    : TToolWindowController(Window, More, Document, Desktop, QStringLiteral("Characters"),
                            "ShowOverview") {}
