/*
 * Counts each message and prints it under the script line held in Line.
 */
#include "cli/script_view.h"

#include <cstdio>

#include "model/dialog_text.h"

void TScriptView::ShowMessage(const std::string& Text) {
    ++Messages;
    std::fprintf(stderr, "line %d: %s\n", Line, OneLine(Text).c_str());
}
