#include <cstdio>

#include "cli/commands.h"
#include "cli/load_rom.h"
#include "model/character_table.h"
#include "model/rom_layout.h"

// polychar info ROM: where the table lies and one line per character.
int RunInfo(const std::vector<std::string>& Args) {
    bool header = false;
    TCharacters characters{};
    if (const int status = ReadTableOfArgument(Args, header, characters); status != 0)
        return status;

    std::printf("copier header: %s\n", header ? "yes" : "no");
    std::printf("pointer table offset: 0x%06X\n",
                static_cast<unsigned>(PointerTableOffset(header)));
    std::printf("index  address   size  vertices  polygons\n");
    for (int i = 0; i < CharacterCount; ++i) {
        const TCharacter& c = characters[static_cast<size_t>(i)];
        std::printf("%5d  0x%06X  %4d  %8d  %8d\n", i, static_cast<unsigned>(c.Address), c.Size(),
                    c.PointsCount, c.PolygonsCount);
    }
    return 0;
}
