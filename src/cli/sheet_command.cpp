#include <memory>

#include "cli/commands.h"
#include "cli/load_rom.h"
#include "cli/picture_commands.h"
#include "cli/picture_output.h"
#include "render/character_sheet.h"

// All 26 characters in a grid, each labelled with its index and address. Characters that share
// one record are drawn once each, as they are stored.
int RunSheetCommand(const TSheetOptions& Options) {
    const std::optional<TPictureFormat> format =
        PictureFormatOfPath(QString::fromLocal8Bit(Options.Out.c_str()));
    if (!format)
        return 2;
    bool header = false;
    TCharacters characters{};
    if (const int status = ReadTableOfFile(Options.Rom, header, characters); status != 0)
        return status;
    const auto gui = StartOffscreenGui();
    return SavePictureFile(Options.Out,
                           SheetPictureFile(characters, *format, Options.Columns, Options.Scale));
}

void AddSheetCommand(CLI::App& App, TCommandWork& Selected) {
    auto options = std::make_shared<TSheetOptions>();
    CLI::App& command = AddCommand(
        App, "sheet",
        "Draw all 26 characters in a grid, each labelled with its index and address, as a PNG or "
        "an SVG file.");
    command.add_option("ROM", options->Rom, "the image to read ('-' for standard input)")
        ->required();
    command.add_option("-o", options->Out, "the picture to write, OUT.png or OUT.svg")
        ->required()
        ->check(PictureFileName())
        ->type_name("OUT.png|OUT.svg");
    command.add_option("--columns", options->Columns, "characters to a row, 1 to 26 (default 6)")
        ->check(CountFromOne(TSheetLayout::MaxColumns))
        ->type_name("C");
    command.add_option("--scale", options->Scale, "each pixel K x K, 1 to 16 (default 1)")
        ->check(CountFromOne(MaxPictureScale))
        ->type_name("K");
    RunWhenSelected(command, Selected, [options] { return RunSheetCommand(*options); });
}
