#include <cstdio>

#include "cli/commands.h"
#include "cli/picture_commands.h"
#include "cli/picture_output.h"

// polychar render ROM N -o OUT.png|OUT.svg [--scale K] [--no-grid]: character N as the view
// draws it, without the vertex markers.
int RunRenderCommand(const TRenderOptions& Options) {
    if (Options.Character < 0 || Options.Character >= CharacterCount) {
        std::fprintf(stderr, "polychar render: the character must be 0 to %d\n",
                     CharacterCount - 1);
        std::fputs(UsageText, stderr);
        return 2;
    }
    const std::optional<TPictureFormat> format = PictureFormatOfOut("render", Options.Out);
    if (!format || !CheckPictureScale("render", Options.Scale))
        return 2;
    TCharacters characters{};
    if (const int status = ReadPictureTable(Options.Rom, characters); status != 0)
        return status;
    const auto gui = StartOffscreenGui();
    const auto index = static_cast<size_t>(Options.Character);
    return SavePictureFile(Options.Out, CharacterPictureFile(characters[index], Options.Character,
                                                             *format, Options.Scale, Options.Grid));
}
