#pragma once

#include <istream>
#include <string>
#include <vector>

#include "model/editing_commands.h"

// One command of a `polychar edit` script.
struct TScriptCommand {
    int Line = 0;
    TCommandId Op = TCommandId::Next;
    std::vector<int> Args;  // in the order the script gives them
};

// Reads a whole script: one command a line, decimal numbers, blank lines and lines starting
// with '#' skipped. Checks names, argument counts and the ranges that do not depend on the
// character (character 0-25, pixels 0-255, flag 0-3, colour 0-7). On the first error returns
// false with Error set to "line N: why".
bool ParseEditScript(std::istream& In, std::vector<TScriptCommand>& Commands, std::string& Error);

// The script language for `polychar help edit`: every script command with its numbers and
// what it does, one a line.
std::string ScriptCommandsHelp();
