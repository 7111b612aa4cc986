#pragma once

#include <string>
#include <vector>

#include "model/character.h"
#include "rom/bitstream.h"

// Loads a ROM image for a polychar command and runs the version check. On success returns 0
// with Rom holding the file and HasCopierHeader set. Otherwise prints why on standard error
// (the system's reason for an unreadable file, the refusal message for a file of the wrong
// game or one too short) and returns 1, the exit status for a refused file.
int LoadRomFile(const std::string& FileName, TBitStream& Rom, bool& HasCopierHeader);

// The table of the one ROM named by a command's arguments: 0 when read, 2 (with the usage text)
// for wrong arguments, 1 for a file that cannot be read or is refused.
int ReadTableOfArgument(const std::vector<std::string>& Args, bool& HasCopierHeader,
                        TCharacters& Characters);

// A message meant for a dialog box ("\r\n" between lines) as terminal lines.
std::string TerminalText(const std::string& Text);
