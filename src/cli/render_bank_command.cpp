/*
 * Reads the character table, lays it out as a bank map and saves the drawn picture, passing on the
 * first failing status.
 */
#include "cli/picture_commands.h"
#include "cli/picture_output.h"
#include "model/bank_map.h"
#include "render/bank_map_picture.h"

// The character region as the Bank Map window draws it.
int RunRenderBankCommand(const TRenderBankOptions& Options) {
    TPictureInput input;
    if (const int status = ReadTableForPicture(Options.Rom, Options.Out, input); status != 0)
        return status;
    // Held until the return so that the application exists while the picture is drawn.
    const auto gui = StartOffscreenGui();
    const TBankMap map = BankMapOf(LayoutOf(input.Characters), input.Header);
    return SavePictureFile(Options.Out,
                           BankMapPictureFile(map, Options.Current, input.Format, Options.Scale));
}
