/*
 * Draws one character of a ROM image to a picture file and returns the exit status.
 */
#include "cli/picture_commands.h"
#include "cli/picture_output.h"

// Character N as the view draws it, without the vertex markers.
int RunRenderCommand(const TRenderOptions& Options) {
    // Checked before the ROM is read, this keeps the subscript below in range: with 26 characters,
    // 25 passes and 26 returns 2.
    if (Options.Character < 0 || Options.Character >= CharacterCount)
        return 2;
    TPictureInput input;
    if (const int status = ReadTableForPicture(Options.Rom, Options.Out, input); status != 0)
        return status;
    const auto gui = StartOffscreenGui();
    const auto index = static_cast<size_t>(Options.Character);
    return SavePictureFile(
        Options.Out, CharacterPictureFile(input.Characters[index], Options.Character, input.Format,
                                          Options.Scale, Options.Grid));
}
