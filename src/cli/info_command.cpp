#include <cstdio>

#include "cli/commands.h"
#include "cli/load_rom.h"
#include "model/character_table.h"
#include "model/rom_layout.h"

// polychar info ROM: where the table lies and one line per character.
int RunInfo(const std::vector<std::string>& Args) {
    if (Args.size() != 1 || (Args[0].size() > 1 && Args[0][0] == '-')) {
        std::fputs(UsageText, stderr);
        return 2;
    }
    TBitStream rom;
    bool header = false;
    if (const int status = LoadRomFile(Args[0], rom, header); status != 0)
        return status;
    TCharacters characters{};
    ReadCharacters(rom, header, characters);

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
