#include <charconv>
#include <cstdio>
#include <optional>

#include "cli/commands.h"
#include "cli/picture_commands.h"

// The argument lists of polychar render and polychar sheet, parsed into their options.
namespace {

std::optional<int> ParseInt(const std::string& Text) {
    int value = 0;
    const char* end = Text.data() + Text.size();
    const auto [ptr, ec] = std::from_chars(Text.data(), end, value);
    if (Text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

int UsageError(const char* Command, const std::string& Why) {
    std::fprintf(stderr, "polychar %s: %s\n", Command, Why.c_str());
    std::fputs(UsageText, stderr);
    return 2;
}

// The options every picture command takes; the rest are positional. Returns 0 or 2.
struct TParsedPicture {
    std::vector<std::string> Positional;
    std::optional<std::string> Out;
    int Scale = 1;
    std::optional<int> Columns;
    bool NoGrid = false;
};

int ParsePictureArguments(const char* Command, const std::vector<std::string>& Args, bool Sheet,
                          TParsedPicture& Parsed) {
    for (size_t i = 0; i < Args.size(); ++i) {
        const std::string& a = Args[i];
        const bool valued = a == "-o" || a == "--scale" || (Sheet && a == "--columns");
        if (valued && i + 1 >= Args.size())
            return UsageError(Command, a + " needs a value");
        if (a == "-o") {
            if (Parsed.Out)
                return UsageError(Command, "-o given twice");
            Parsed.Out = Args[++i];
        } else if (a == "--scale" || (Sheet && a == "--columns")) {
            const std::optional<int> value = ParseInt(Args[++i]);
            if (!value)
                return UsageError(Command, a + " needs a whole number");
            (a == "--scale" ? Parsed.Scale : Parsed.Columns.emplace()) = *value;
        } else if (!Sheet && a == "--no-grid") {
            Parsed.NoGrid = true;
        } else if (a.size() > 1 && a[0] == '-') {
            return UsageError(Command, "unknown option '" + a + "'");
        } else {
            Parsed.Positional.push_back(a);
        }
    }
    if (!Parsed.Out)
        return UsageError(Command, "the output file is missing (-o OUT)");
    return 0;
}

}  // namespace

int RunRender(const std::vector<std::string>& Args) {
    TParsedPicture parsed;
    if (const int status = ParsePictureArguments("render", Args, false, parsed); status != 0)
        return status;
    if (parsed.Positional.size() != 2)
        return UsageError("render", "give the ROM and the character number");
    const std::optional<int> character = ParseInt(parsed.Positional[1]);
    if (!character)
        return UsageError("render", "the character must be a number from 0 to 25");
    return RunRenderCommand(
        {parsed.Positional[0], *character, *parsed.Out, parsed.Scale, !parsed.NoGrid});
}

int RunSheet(const std::vector<std::string>& Args) {
    TParsedPicture parsed;
    if (const int status = ParsePictureArguments("sheet", Args, true, parsed); status != 0)
        return status;
    if (parsed.Positional.size() != 1)
        return UsageError("sheet", "give one ROM");
    return RunSheetCommand({parsed.Positional[0], *parsed.Out,
                            parsed.Columns.value_or(TSheetOptions{}.Columns), parsed.Scale});
}
