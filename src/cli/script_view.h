#pragma once

#include "model/session_view.h"

// The editing session's view for `polychar edit`: nothing to draw, messages go to standard
// error on one line each, prefixed with the script line that caused them.
class TScriptView : public TSessionView {
public:
    void ShowCharacter(int) override {}
    void DrawCharacter(int) override {}
    void ShowMessage(const std::string& Text) override;

    int Line = 0;
    int Messages = 0;
};
