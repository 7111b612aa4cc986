#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/character_document.h"
#include "model/character_table.h"
#include "model/session_view.h"

// Logs every call as "show N" / "draw N", each followed by ":written" when the image already
// holds the table at that moment and ":pending" when it does not, so tests can tell whether a
// command re-showed before or after its write-back.
class TRecordingView : public TSessionView {
public:
    void ShowCharacter(int N) override { Log.push_back("show " + std::to_string(N) + State()); }
    void DrawCharacter(int N) override { Log.push_back("draw " + std::to_string(N) + State()); }
    void ShowMessage(const std::string& Text) override {
        Messages.push_back(Text);
        Log.push_back("message");
    }
    void UpdateButtonsState() override { ++ButtonUpdates; }

    void Clear() {
        Log.clear();
        Messages.clear();
        ButtonUpdates = 0;
    }

    const TCharacterDocument* Document = nullptr;
    std::vector<std::string> Log;
    std::vector<std::string> Messages;
    int ButtonUpdates = 0;

private:
    std::string State() const {
        if (!Document || !Document->HasImage())
            return "";
        TCharacters read{};
        ReadCharacters(Document->Rom(), Document->HasCopierHeader(), read);
        return SameTable(read, Document->Characters()) ? ":written" : ":pending";
    }
};
