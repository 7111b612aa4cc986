#include "cli/script_view.h"

#include <cstdio>

std::string OneLine(const std::string& Text) {
    std::string out;
    for (size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] == '\r' || Text[i] == '\n') {
            while (i + 1 < Text.size() &&
                   (Text[i + 1] == '\r' || Text[i + 1] == '\n' || Text[i + 1] == ' '))
                ++i;
            out += ' ';
        } else {
            out += Text[i];
        }
    }
    return out;
}

void TScriptView::ShowMessage(const std::string& Text) {
    ++Messages;
    std::fprintf(stderr, "line %d: %s\n", Line, OneLine(Text).c_str());
}
