/*
 * Declares the arguments of render, sheet and render-bank and stores the work that runs them. Each
 * registration function binds its options to a shared struct that its lambda also holds, so the
 * struct is still there when parsing fills it and when the work runs. The validators see the
 * argument as text, and a non-empty string from them is the reason for refusal.
 */
#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>

#include "cli/commands.h"
#include "cli/picture_commands.h"

CLI::Validator PictureFileName() {
    return CLI::Validator(
        [](std::string& Text) -> std::string {
            // The last dot in the whole path counts: "a.b/out.PNG" gives ".png" and passes, while
            // "a.b/out" gives ".b/out" and is refused, as is a name without a dot.
            const size_t dot = Text.find_last_of('.');
            std::string extension = dot == std::string::npos ? "" : Text.substr(dot);
            // tolower needs a value that an unsigned char can hold; a negative char from a
            // non-ASCII name would be undefined behaviour.
            std::transform(extension.begin(), extension.end(), extension.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (extension != ".png" && extension != ".svg")
                return "must end in .png or .svg";
            return {};
        },
        "");
}

CLI::Validator CountFromOne(int Max) {
    const std::string range = "a number from 1 to " + std::to_string(Max);
    return CLI::Validator(
        [Max, range](std::string& Text) -> std::string {
            int value = 0;
            const char* end = Text.data() + Text.size();
            const auto [ptr, ec] = std::from_chars(Text.data(), end, value);
            // ptr must reach the end, so "16x" and "4.0" are refused, and a number too big for int
            // is caught through ec. With Max 16, "0" fails the lower bound and "17" the upper.
            if (Text.empty() || Text[0] == '-' || Text[0] == '+' || ec != std::errc() ||
                ptr != end || value < 1 || value > Max)
                return "must be " + range;
            return {};
        },
        "");
}

namespace {

// -o OUT.png|OUT.svg and --scale K, as every picture command takes them.
void AddPictureOut(CLI::App& Command, std::string& Out) {
    Command.add_option("-o", Out, "the picture to write, OUT.png or OUT.svg")
        ->required()
        ->check(PictureFileName())
        ->type_name("OUT.png|OUT.svg");
}

void AddScale(CLI::App& Command, int& Scale) {
    Command.add_option("--scale", Scale, "each pixel K x K, 1 to 16 (default 1)")
        ->check(CountFromOne(MaxScaleArgument))
        ->type_name("K");
}

}  // namespace

void AddRenderCommand(CLI::App& App, TCommandWork& Selected) {
    auto options = std::make_shared<TRenderOptions>();
    // The flag says the opposite of the Grid field, so it is kept apart and inverted only when the
    // work runs, after parsing has set it.
    auto noGrid = std::make_shared<bool>(false);
    CLI::App& command = AddCommand(
        App, "render",
        "Draw one character as the editor's view shows it, without the vertex markers, as a PNG "
        "or an SVG file.");
    command.add_option("ROM", options->Rom, "the image to read ('-' for standard input)")
        ->required();
    command.add_option("N", options->Character, "the character, 0 to 25")
        ->required()
        ->check(DecimalNumber(CharacterCount - 1));
    AddPictureOut(command, options->Out);
    AddScale(command, options->Scale);
    command.add_flag("--no-grid", *noGrid, "draw on plain white, without the grid");
    RunWhenSelected(command, Selected, [options, noGrid] {
        options->Grid = !*noGrid;
        return RunRenderCommand(*options);
    });
}

void AddSheetCommand(CLI::App& App, TCommandWork& Selected) {
    auto options = std::make_shared<TSheetOptions>();
    CLI::App& command = AddCommand(
        App, "sheet",
        "Draw all 26 characters in a grid, each labelled with its index and address, as a PNG or "
        "an SVG file.");
    command.add_option("ROM", options->Rom, "the image to read ('-' for standard input)")
        ->required();
    AddPictureOut(command, options->Out);
    command.add_option("--columns", options->Columns, "characters to a row, 1 to 26 (default 6)")
        ->check(CountFromOne(MaxColumnsArgument))
        ->type_name("C");
    AddScale(command, options->Scale);
    RunWhenSelected(command, Selected, [options] { return RunSheetCommand(*options); });
}

void AddRenderBankCommand(CLI::App& App, TCommandWork& Selected) {
    auto options = std::make_shared<TRenderBankOptions>();
    CLI::App& command = AddCommand(
        App, "render-bank",
        "Draw the character region, one cell per byte, as the Bank Map window shows it, as a "
        "PNG or an SVG file.");
    command.add_option("ROM", options->Rom, "the image to read ('-' for standard input)")
        ->required();
    AddPictureOut(command, options->Out);
    AddScale(command, options->Scale);
    // The check applies only to a value that was typed; without the option Current keeps its -1,
    // which the command line itself cannot give.
    command.add_option("--current", options->Current, "outline the record of character N, 0 to 25")
        ->check(DecimalNumber(CharacterCount - 1))
        ->type_name("N");
    RunWhenSelected(command, Selected, [options] { return RunRenderBankCommand(*options); });
}
