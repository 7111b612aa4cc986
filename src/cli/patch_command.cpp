#include <cstdio>

#include "cli/commands.h"
#include "cli/patch_commands.h"
#include "patch/patch_file.h"
#include "rom/file_io.h"

// polychar patch ROM PATCH -o OUT [--backup]: applies an IPS or BPS patch (told apart by its
// first bytes) and writes the result to OUT. Everything is checked before OUT is touched.
int RunPatchCommand(const TPatchOptions& Options) {
    if (Options.Rom == "-" && Options.Patch == "-") {
        std::fputs("polychar patch: the ROM and the patch cannot both come from standard input\n",
                   stderr);
        std::fputs(UsageText, stderr);
        return 2;
    }
    std::vector<uint8_t> rom, patch, result;
    std::string reason;
    for (const auto& [path, bytes] : {std::pair{&Options.Rom, &rom}, {&Options.Patch, &patch}}) {
        if (!ReadFileBytes(*path, *bytes, reason, TReadSource::Stream)) {
            std::fprintf(stderr, "polychar: Cannot open file \"%s\": %s\n", path->c_str(),
                         reason.c_str());
            return 1;
        }
    }
    if (!ApplyPatch(rom, patch, result, reason)) {
        std::fprintf(stderr, "polychar patch: \"%s\": %s; nothing was written\n",
                     Options.Patch.c_str(), reason.c_str());
        return 1;
    }
    return WriteOutput("patch", Options.Output, result, Options.Backup) ? 0 : 1;
}
