/*
 * Instantiates the controller template that the header declares extern, with the window type
 * complete, and passes it this window's title and name.
 */
#include "app/bank_map_controller.h"

#include "app/bank_map_window.h"
#include "app/tool_window_controller_impl.h"

template class TToolWindowController<TBankMapWindow>;

TBankMapController::TBankMapController(QWidget* Window, QMenu* More, TEditorDocument& Document,
                                       const TDesktop& Desktop)
    : TToolWindowController(Window, More, Document, Desktop, QStringLiteral("Bank Map"),
                            "ShowBankMap") {}
