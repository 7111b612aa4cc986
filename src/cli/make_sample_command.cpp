#include <charconv>
#include <cstdio>
#include <optional>

#include "cli/commands.h"
#include "rom/bitstream.h"
#include "sample/sample_rom.h"

namespace {

std::optional<uint64_t> ParseCount(const std::string& Text) {
    uint64_t value = 0;
    const char* end = Text.data() + Text.size();
    const auto [ptr, ec] = std::from_chars(Text.data(), end, value);
    if (Text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

int UsageError(const std::string& Why) {
    std::fprintf(stderr, "polychar make-sample: %s\n", Why.c_str());
    std::fputs(UsageText, stderr);
    return 2;
}

}  // namespace

// polychar make-sample OUT.smc [--header] [--size BYTES] [--seed N]
int RunMakeSample(const std::vector<std::string>& Args) {
    TSampleOptions options;
    std::optional<std::string> out;
    for (size_t i = 0; i < Args.size(); ++i) {
        const std::string& a = Args[i];
        if (a == "--header") {
            options.CopierHeader = true;
        } else if (a == "--size" || a == "--seed") {
            if (i + 1 >= Args.size())
                return UsageError(a + " needs a value");
            const std::optional<uint64_t> value = ParseCount(Args[++i]);
            if (a == "--size") {
                if (!value || (*value != 1048576 && *value != 2097152 && *value != 4194304))
                    return UsageError("--size must be 1048576, 2097152 or 4194304");
                options.Size = static_cast<int64_t>(*value);
            } else {
                if (!value || *value > 0xFFFFFFFFu)
                    return UsageError("--seed must be a number from 0 to 4294967295");
                options.Seed = static_cast<uint32_t>(*value);
            }
        } else if (a.size() > 1 && a[0] == '-') {
            return UsageError("unknown option '" + a + "'");
        } else if (out) {
            return UsageError("only one output file");
        } else {
            out = a;
        }
    }
    if (!out)
        return UsageError("no output file");

    TBitStream image;
    image.Assign(BuildSampleRom(options));
    std::string error;
    if (!image.SaveToFile(*out, &error)) {
        std::fprintf(stderr, "polychar: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
