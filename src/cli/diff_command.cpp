/*
 * Turns two image files into one IPS or BPS patch. The callback settles the format while the
 * command line is parsed and stores the work in Selected; that work later reads both files, asks
 * MakeImagePatch for the patch bytes and writes them out. The options live in a shared pointer,
 * since the parser fills them after AddDiffCommand has returned and the stored work reads them
 * later still.
 */
#include <algorithm>
#include <cstdio>
#include <memory>

#include "cli/commands.h"
#include "cli/output_file.h"
#include "cli/patch_commands.h"
#include "patch/copier_header.h"
#include "rom/file_io.h"

namespace {
bool ReadInput(const std::string& Path, std::vector<uint8_t>& Bytes) {
    std::string reason;
    if (ReadFileBytes(Path, Bytes, reason, TReadSource::Stream))
        return true;
    std::fprintf(stderr, "polychar: Cannot open file \"%s\": %s\n", Path.c_str(), reason.c_str());
    return false;
}
}  // namespace

// The patch that turns the original into the edited image, written atomically.
int RunDiffCommand(const TDiffOptions& Options) {
    std::vector<uint8_t> original, edited, patch;
    // The second file is not read when the first one fails, so one failing file gives one message.
    if (!ReadInput(Options.Original, original) || !ReadInput(Options.Edited, edited))
        return 1;
    std::string reason;
    if (!MakeImagePatch(Options.Format, original, edited, Options.KeepHeader, patch, reason)) {
        std::fprintf(stderr, "polychar diff: %s\n", reason.c_str());
        return 1;
    }
    // Only a note on standard error: the status is still 0 if the patch is written. Both sizes
    // must indicate a header before the first CopierHeaderBytes bytes are compared.
    if (!Options.KeepHeader && HasCopierHeaderBySize(original.size()) &&
        HasCopierHeaderBySize(edited.size()) &&
        !std::equal(original.begin(), original.begin() + CopierHeaderBytes, edited.begin()))
        std::fprintf(stderr,
                     "polychar diff: note: the copier headers differ; the patch is for the images "
                     "without them and leaves the header alone (--keep-header writes them)\n");
    return WriteOutput("diff", Options.Output, patch) ? 0 : 1;
}

void AddDiffCommand(CLI::App& App, TCommandWork& Selected) {
    auto options = std::make_shared<TDiffOptions>();
    auto format = std::make_shared<std::string>();
    CLI::App& command =
        AddCommand(App, "diff", "Write the IPS or BPS patch that turns ORIGINAL into EDITED.");
    command.add_option("ORIGINAL", options->Original, "the unmodified image")->required();
    command.add_option("EDITED", options->Edited, "the edited image")->required();
    command.add_option("-o", options->Output, "the patch to write (.ips or .bps)")
        ->required()
        ->type_name("PATCH");
    command.add_option("--format", *format, "ips or bps (default: from PATCH's extension)")
        ->type_name("ips|bps");
    command.add_flag("--keep-header", options->KeepHeader,
                     "make the patch of headered images with their copier headers (default: "
                     "without them, as patchers expect)");
    command.callback([&Selected, options, format] {
        // --format wins over the name: with --format bps and -o hack.ips the patch is BPS. Without
        // the option the extension decides, and a name that tells nothing is a usage error.
        if (!format->empty()) {
            const auto named = PatchFormatNamed(*format);
            if (!named)
                throw CLI::ValidationError("unknown patch format '" + *format + "' (ips or bps)");
            options->Format = *named;
        } else if (const auto byName = PatchFormatOfFile(options->Output)) {
            options->Format = *byName;
        } else {
            throw CLI::ValidationError("cannot tell the patch format from the name '" +
                                       options->Output +
                                       "': name it .ips or .bps, or give --format ips|bps");
        }
        // Standard input can be read through only once, so nothing would be left for the second
        // image.
        if (options->Original == "-" && options->Edited == "-")
            throw CLI::ValidationError("only one of the images can come from standard input");
        Selected = [options] { return RunDiffCommand(*options); };
    });
}
