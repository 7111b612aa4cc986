#pragma once

#include "app/tool_window_controller.h"

class TBankMapWindow;

// "Bank Map" in the More menu: the bank map tool window, made when first shown.
class TBankMapController : public TToolWindowController<TBankMapWindow> {
public:
    TBankMapController(QWidget* Window, QMenu* More, TEditorDocument& Document,
                       const TDesktop& Desktop);
};

extern template class TToolWindowController<TBankMapWindow>;
