#include <memory>

#include "cli/commands.h"
#include "cli/load_rom.h"
#include "cli/picture_commands.h"
#include "cli/picture_output.h"

// Character N as the view draws it, without the vertex markers.
int RunRenderCommand(const TRenderOptions& Options) {
    const std::optional<TPictureFormat> format =
        PictureFormatOfPath(QString::fromLocal8Bit(Options.Out.c_str()));
    if (!format || Options.Character < 0 || Options.Character >= CharacterCount)
        return 2;
    bool header = false;
    TCharacters characters{};
    if (const int status = ReadTableOfFile(Options.Rom, header, characters); status != 0)
        return status;
    const auto gui = StartOffscreenGui();
    const auto index = static_cast<size_t>(Options.Character);
    return SavePictureFile(Options.Out, CharacterPictureFile(characters[index], Options.Character,
                                                             *format, Options.Scale, Options.Grid));
}

void AddRenderCommand(CLI::App& App, TCommandWork& Selected) {
    auto options = std::make_shared<TRenderOptions>();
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
    command.add_option("-o", options->Out, "the picture to write, OUT.png or OUT.svg")
        ->required()
        ->check(PictureFileName())
        ->type_name("OUT.png|OUT.svg");
    command.add_option("--scale", options->Scale, "each pixel K x K, 1 to 16 (default 1)")
        ->check(CountFromOne(MaxPictureScale))
        ->type_name("K");
    command.add_flag("--no-grid", *noGrid, "draw on plain white, without the grid");
    RunWhenSelected(command, Selected, [options, noGrid] {
        options->Grid = !*noGrid;
        return RunRenderCommand(*options);
    });
}
