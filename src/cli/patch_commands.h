#pragma once

#include <optional>
#include <string>
#include <vector>

// polychar diff, patch and checksum: each command's work on options already parsed. Exit
// statuses as for the other commands (0 success, 1 a file that cannot be read, is refused or
// cannot be written, 2 usage; checksum: 3 when the stored checksum is wrong).

struct TDiffOptions {
    std::string Original;
    std::string Edited;
    std::string Output;
    std::optional<std::string> Format;  // "ips" or "bps"; otherwise Output's extension decides
};

struct TPatchOptions {
    std::string Rom;
    std::string Patch;
    std::string Output;
    bool Backup = false;  // copy an existing Output to Output.bak first
};

struct TChecksumOptions {
    std::string Rom;
    bool Fix = false;
    std::optional<std::string> Output;  // with Fix: where the corrected image goes
};

int RunDiffCommand(const TDiffOptions& Options);
int RunPatchCommand(const TPatchOptions& Options);
int RunChecksumCommand(const TChecksumOptions& Options);

// The commands' arguments parsed by hand: the words after the command's name.
int RunDiff(const std::vector<std::string>& Args);
int RunPatch(const std::vector<std::string>& Args);
int RunChecksum(const std::vector<std::string>& Args);

// Copies an existing Path to Path.bak for Command; prints why and returns false when that fails.
bool BackUpOutput(const char* Command, const std::string& Path);

// Saves Bytes to Path for Command; prints why and returns false when that fails. With Backup,
// an existing Path is first copied to Path.bak, and a failed backup stops the save.
bool WriteOutput(const char* Command, const std::string& Path, const std::vector<uint8_t>& Bytes,
                 bool Backup = false);
