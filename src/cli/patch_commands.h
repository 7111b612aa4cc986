#pragma once

#include <optional>
#include <string>
#include <vector>

#include "patch/patch_file.h"

// polychar diff, patch and checksum: each command's work on options already parsed. Exit
// statuses as for the other commands (0 success, 1 a file that cannot be read, is refused or
// cannot be written; checksum: 3 when the stored checksum is wrong). Usage errors are found
// while the command line is parsed, before any of these runs.

struct TDiffOptions {
    std::string Original;
    std::string Edited;
    std::string Output;
    TPatchFormat Format = TPatchFormat::Bps;  // from --format or Output's extension
    bool KeepHeader = false;  // headered images: patch them with their copier headers
};

struct TPatchOptions {
    std::string Rom;
    std::string Patch;
    std::string Output;
    bool Backup = false;           // copy an existing Output to Output.bak first
    bool HeaderlessPatch = false;  // an IPS made for the image without its copier header
};

struct TChecksumOptions {
    std::string Rom;
    bool Fix = false;
    std::optional<std::string> Output;  // with Fix: where the corrected image goes
};

int RunDiffCommand(const TDiffOptions& Options);
int RunPatchCommand(const TPatchOptions& Options);
int RunChecksumCommand(const TChecksumOptions& Options);
