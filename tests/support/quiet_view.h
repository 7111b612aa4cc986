#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/session_view.h"

// A session view that draws nothing and keeps the messages: for sessions that only edit (the
// reference sessions of the tests, the benchmarks, the fuzz drivers).
class TQuietView : public TSessionView {
public:
    void ShowCharacter(int) override {}
    void DrawCharacter(int) override {}
    void ShowMessage(const std::string& Text) override { Messages.push_back(Text); }

    std::vector<std::string> Messages;
};
