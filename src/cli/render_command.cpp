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
