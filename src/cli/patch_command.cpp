#include <cstdio>
#include <memory>

#include "cli/commands.h"
#include "cli/output_file.h"
#include "cli/patch_commands.h"
#include "patch/copier_header.h"
#include "rom/file_io.h"

// Applies an IPS or BPS patch (told apart by its first bytes) and writes the result to the
// output. Everything is checked before the output is touched; the image is patched where it
// lies in memory, so a large image is not copied.
int RunPatchCommand(const TPatchOptions& Options) {
    std::vector<uint8_t> rom, patch;
    std::string reason;
    for (const auto& [path, bytes] : {std::pair{&Options.Rom, &rom}, {&Options.Patch, &patch}}) {
        if (!ReadFileBytes(*path, *bytes, reason, TReadSource::Stream)) {
            std::fprintf(stderr, "polychar: Cannot open file \"%s\": %s\n", path->c_str(),
                         reason.c_str());
            return 1;
        }
    }
    if (!ApplyPatchToImage(rom, patch, Options.HeaderlessPatch, reason)) {
        std::fprintf(stderr, "polychar patch: \"%s\": %s; nothing was written\n",
                     Options.Patch.c_str(), reason.c_str());
        return 1;
    }
    // A patched image is written as it is: its copier header is not read, and the checksum
    // is never touched here.
    return WriteImageOutput("patch", Options.Output, rom, false, {.Backup = Options.Backup}) ? 0
                                                                                             : 1;
}

void AddPatchCommand(CLI::App& App, TCommandWork& Selected) {
    auto options = std::make_shared<TPatchOptions>();
    CLI::App& command = AddCommand(App, "patch", "Apply an IPS or BPS patch to ROM and write OUT.");
    command.add_option("ROM", options->Rom, "the image to patch ('-' for standard input)")
        ->required();
    command.add_option("PATCH", options->Patch, "the IPS or BPS patch")->required();
    command.add_option("-o", options->Output, "the image to write")->required()->type_name("OUT");
    command.add_flag("--backup", options->Backup, "copy an existing OUT to OUT.bak first");
    command.add_flag("--headerless-patch", options->HeaderlessPatch,
                     "the IPS patch is for the image without its copier header: apply it behind "
                     "the header (a BPS patch says so itself)");
    command.callback([&Selected, options] {
        if (options->Rom == "-" && options->Patch == "-")
            throw CLI::ValidationError(
                "the ROM and the patch cannot both come from standard input");
        Selected = [options] { return RunPatchCommand(*options); };
    });
}
