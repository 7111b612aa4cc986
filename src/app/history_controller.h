#pragma once

#include "app/tool_window_controller.h"

class THistoryWindow;

// "History" in the More menu: the History tool window beside the editor, made when first
// shown.
class THistoryController : public TToolWindowController<THistoryWindow> {
public:
    THistoryController(QWidget* Window, QMenu* More, TEditorDocument& Document,
                       const TDesktop& Desktop);

protected:
    // The list is brought up to date; the editor keeps the focus, as it always has.
    void Shown(THistoryWindow& ToolWindow) override;
};

extern template class TToolWindowController<THistoryWindow>;
