#pragma once

#include <string>

#include "model/character.h"
#include "rom/bitstream.h"

// Loads a ROM image for a polychar command and runs the version check. On success returns 0
// with Rom holding the file and HasCopierHeader set. Otherwise prints why on standard error
// (the system's reason for an unreadable file, the refusal message for a file of the wrong
// game or one too short) and returns 1, the exit status for a refused file.
int LoadRomFile(const std::string& FileName, TBitStream& Rom, bool& HasCopierHeader);

// The table of the image FileName: 0 when read, 1 (with the reason on standard error) for a
// file that cannot be read or is refused.
int ReadTableOfFile(const std::string& FileName, bool& HasCopierHeader, TCharacters& Characters);
