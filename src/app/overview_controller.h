#pragma once

#include "app/tool_window_controller.h"

class TOverviewWindow;

// "Characters" in the More menu: the overview of all 26 characters, made when first shown.
class TOverviewController : public TToolWindowController<TOverviewWindow> {
public:
    TOverviewController(QWidget* Window, QMenu* More, TEditorDocument& Document,
                        const TDesktop& Desktop);
};

extern template class TToolWindowController<TOverviewWindow>;
