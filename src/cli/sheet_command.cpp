#include <cstdio>

#include "cli/commands.h"
#include "cli/picture_commands.h"
#include "cli/picture_output.h"
#include "render/character_sheet.h"

// polychar sheet ROM -o OUT.png|OUT.svg [--columns C] [--scale K]: all 26 characters in a
// grid, each labelled with its index and address. Characters that share one record are drawn
// once each, as they are stored.
int RunSheetCommand(const TSheetOptions& Options) {
    if (Options.Columns < 1 || Options.Columns > TSheetLayout::MaxColumns) {
        std::fprintf(stderr, "polychar sheet: --columns must be 1 to %d\n",
                     TSheetLayout::MaxColumns);
        std::fputs(UsageText, stderr);
        return 2;
    }
    const std::optional<TPictureFormat> format = PictureFormatOfOut("sheet", Options.Out);
    if (!format || !CheckPictureScale("sheet", Options.Scale))
        return 2;
    TCharacters characters{};
    if (const int status = ReadPictureTable(Options.Rom, characters); status != 0)
        return status;
    const auto gui = StartOffscreenGui();
    return SavePictureFile(Options.Out,
                           SheetPictureFile(characters, *format, Options.Columns, Options.Scale));
}
