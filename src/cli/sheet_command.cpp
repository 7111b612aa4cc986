#include "cli/picture_commands.h"
#include "cli/picture_output.h"
#include "render/character_sheet.h"

// The arguments were checked against these limits before the drawing library was loaded.
static_assert(MaxScaleArgument == MaxPictureScale);
static_assert(MaxColumnsArgument == TSheetLayout::MaxColumns);

// All 26 characters in a grid, each labelled with its index and address. Characters that share
// one record are drawn once each, as they are stored.
int RunSheetCommand(const TSheetOptions& Options) {
    TPictureInput input;
    if (const int status = ReadTableForPicture(Options.Rom, Options.Out, input); status != 0)
        return status;
    const auto gui = StartOffscreenGui();
    return SavePictureFile(Options.Out, SheetPictureFile(input.Characters, input.Format,
                                                         Options.Columns, Options.Scale));
}
