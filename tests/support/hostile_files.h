#pragma once

// The damaged, foreign and special files every reader of files is tried with: the core's
// open, `polychar info`, the window's Open, and the fuzz targets' seeds. Each is made by our own
// code in a folder the caller owns.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

enum class THostileOutcome { Unreadable, Refused, Opens };

struct THostileFile {
    const char* Name;
    THostileOutcome Expect;
    // The start of the refusal's message, or a part of the system's reason it cannot be read.
    const char* Message;
    // The file's bytes, where it is a file of bytes (empty otherwise).
    std::function<std::vector<uint8_t>()> Image;
    // Makes the file in Folder and returns its path (by default: Image's bytes in NAME.smc).
    std::function<std::filesystem::path(const std::filesystem::path& Folder)> Make = {};

    std::filesystem::path MakeIn(const std::filesystem::path& Folder) const;
};

// Empty, cut short, foreign, pointers and counts that name nothing sane, 64 MiB, and the files
// that cannot be read at all (a folder, no permission, missing).
const std::vector<THostileFile>& HostileFiles();

// Files no read may wait on or take whole: a FIFO without writer, devices, sparse files past
// the size limit, a folder, a socket, a loop of links.
struct TSpecialInput {
    const char* Name;
    std::function<std::filesystem::path(const std::filesystem::path& Folder)> Make;
    const char* Refusal;         // what a refusal says
    bool StreamReadsIt = false;  // polychar reads it as a pipe (and finds no image in it)
};

const std::vector<TSpecialInput>& SpecialInputs();

// How test frameworks print a case: its name (and for a hostile file, what it must give).
void PrintTo(const THostileFile& File, std::ostream* Out);
void PrintTo(const TSpecialInput& Input, std::ostream* Out);

// Writes Bytes to Path, replacing it; throws where it cannot.
void WriteFileBytes(const std::filesystem::path& Path, const std::vector<uint8_t>& Bytes);
