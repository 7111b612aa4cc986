#pragma once

#include <string>

// The messages the session and the file commands show are dialog text: lines separated by
// "\r\n", as a message box wants them. polychar prints them on a terminal.

// The text as terminal lines ("\n" between them).
std::string TerminalText(const std::string& Text);

// The text on one line: each line break, with the breaks and spaces after it, one space.
std::string OneLine(const std::string& Text);
