#pragma once

#include <string>

// What the character document asks of whoever shows it (the window, a script runner, a test).
class TSessionView {
public:
    virtual ~TSessionView() = default;
    // Character N is shown anew: status texts, markers rebuilt from the interaction's Markers(),
    // view redrawn.
    virtual void ShowCharacter(int N) = 0;
    // Redraw character N; markers stand where the interaction's Markers() says.
    virtual void DrawCharacter(int N) = 0;
    // A modal error message with one OK button (lines separated by "\r\n").
    virtual void ShowMessage(const std::string& Text) = 0;
    // The history moved: Undo and Redo availability may have changed.
    virtual void UpdateButtonsState() {}
};
