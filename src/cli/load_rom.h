#pragma once

#include <string>

#include "rom/bitstream.h"

// Loads a ROM image for a polychar command and runs the version check. On success returns 0
// with Rom holding the file and HasCopierHeader set. Otherwise prints why on standard error
// (the system's reason for an unreadable file, the refusal message for a file of the wrong
// game or one too short) and returns 1, the exit status for a refused file.
int LoadRomFile(const std::string& FileName, TBitStream& Rom, bool& HasCopierHeader);

// A message meant for a dialog box ("\r\n" between lines) as terminal lines.
std::string TerminalText(const std::string& Text);
