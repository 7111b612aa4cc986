/*
 * Prints a readable summary of an image: the header state, the place of the pointer table, a row
 * for each character and the use of the bank. All of it comes from one read of the table, done
 * before the first line is printed, so a refused image yields no partial report.
 */
#include <cstdio>
#include <memory>
#include <string>

#include "cli/commands.h"
#include "cli/load_rom.h"
#include "model/bank_map.h"
#include "model/character_table.h"
#include "model/rom_layout.h"

namespace {

// Where the table lies, one line per character and how the bank is used.
int RunInfo(const std::string& RomFile) {
    bool header = false;
    TCharacters characters{};
    if (const int status = ReadTableOfFile(RomFile, header, characters); status != 0)
        return status;

    std::printf("copier header: %s\n", header ? "yes" : "no");
    std::printf("pointer table offset: 0x%06X\n",
                static_cast<unsigned>(PointerTableOffset(header)));
    std::printf("index  address   size  vertices  polygons\n");
    for (int i = 0; i < CharacterCount; ++i) {
        const TCharacter& c = characters[static_cast<size_t>(i)];
        // Addresses are padded to six hex digits: 98304 prints as 0x018000.
        std::printf("%5d  0x%06X  %4d  %8d  %8d\n", i, static_cast<unsigned>(c.Address), c.Size(),
                    c.PointsCount, c.PolygonsCount);
    }
    // The bank map is built from the same characters as the rows above, so both describe one
    // state.
    const TBankMap map = BankMapOf(LayoutOf(characters), header);
    std::printf("%s\n", BankSummaryLine(map).c_str());
    for (const std::string& line : OutsideRecordTexts(map))
        std::printf("%s\n", line.c_str());
    return 0;
}

}  // namespace

void AddInfoCommand(CLI::App& App, TCommandWork& Selected) {
    auto rom = std::make_shared<std::string>();
    CLI::App& command =
        AddCommand(App, "info", "Print where the character table lies and one line per character.");
    command.add_option("ROM", *rom, "the image to read ('-' for standard input)")->required();
    RunWhenSelected(command, Selected, [rom] { return RunInfo(*rom); });
}
