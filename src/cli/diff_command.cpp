#include <cstdio>

#include "cli/commands.h"
#include "cli/patch_commands.h"
#include "patch/patch_file.h"
#include "rom/file_io.h"

namespace {
int UsageError(const std::string& Why) {
    std::fprintf(stderr, "polychar diff: %s\n", Why.c_str());
    std::fputs(UsageText, stderr);
    return 2;
}

bool ReadInput(const std::string& Path, std::vector<uint8_t>& Bytes) {
    std::string reason;
    if (ReadFileBytes(Path, Bytes, reason, TReadSource::Stream))
        return true;
    std::fprintf(stderr, "polychar: Cannot open file \"%s\": %s\n", Path.c_str(), reason.c_str());
    return false;
}
}  // namespace

// polychar diff ORIGINAL EDITED -o PATCH [--format ips|bps]: the patch that turns ORIGINAL
// into EDITED, in the format --format names or PATCH's extension tells.
int RunDiffCommand(const TDiffOptions& Options) {
    std::optional<TPatchFormat> format;
    if (Options.Format) {
        format = PatchFormatNamed(*Options.Format);
        if (!format)
            return UsageError("unknown patch format '" + *Options.Format + "' (ips or bps)");
    } else {
        format = PatchFormatOfFile(Options.Output);
        if (!format)
            return UsageError("cannot tell the patch format from the name '" + Options.Output +
                              "': name it .ips or .bps, or give --format ips|bps");
    }
    if (Options.Original == "-" && Options.Edited == "-")
        return UsageError("only one of the images can come from standard input");

    std::vector<uint8_t> original, edited, patch;
    if (!ReadInput(Options.Original, original) || !ReadInput(Options.Edited, edited))
        return 1;
    std::string reason;
    if (!MakePatch(*format, original, edited, patch, reason)) {
        std::fprintf(stderr, "polychar diff: %s\n", reason.c_str());
        return 1;
    }
    return WriteOutput("diff", Options.Output, patch) ? 0 : 1;
}
