/*
 * Reads the character table of one image and prints it as JSON on a single line. RunDump builds
 * the complete text in a string, with AppendCharacter adding one object per character through the
 * small list helpers, and writes it only at the end. A refused image therefore leaves standard
 * output empty.
 */
#include <cstdio>
#include <memory>
#include <string>

#include "cli/commands.h"
#include "cli/load_rom.h"
#include "model/character_table.h"
#include "model/rom_layout.h"

namespace {

// The separator goes before each item but the first, so an empty range gives [] and two items a
// and b give [a, b], with no trailing comma, which JSON would reject.
template <typename TRange, typename TItem>
void AppendList(std::string& Out, const TRange& Items, TItem Item) {
    Out += '[';
    bool first = true;
    for (const auto& x : Items) {
        if (!first)
            Out += ", ";
        first = false;
        Item(Out, x);
    }
    Out += ']';
}

// to_string prints the number: byte 65 becomes 65, where appending B itself would add the letter
// A.
void AppendByte(std::string& Out, uint8_t B) {
    Out += std::to_string(B);
}

void AppendBytes(std::string& Out, const auto& Bytes) {
    AppendList(Out, Bytes, AppendByte);
}

void AppendCharacter(std::string& Out, int Index, const TCharacter& C) {
    Out += "{\"index\": " + std::to_string(Index);
    Out += ", \"address\": " + std::to_string(C.Address);
    Out += ", \"points\": ";
    // A point with X 3 and Y 7 becomes [3, 7].
    AppendList(Out, C.Points, [](std::string& O, const TShortPoint& P) {
        O += '[' + std::to_string(P.X) + ", " + std::to_string(P.Y) + ']';
    });
    Out += ", \"polygons\": ";
    AppendList(Out, C.Polygons, [](std::string& O, const TPolygon& G) {
        O += "{\"points\": ";
        AppendBytes(O, G.Points);
        O += ", \"parameters\": ";
        AppendBytes(O, G.Parameters);
        O += '}';
    });
    Out += ", \"unk1\": ";
    AppendBytes(Out, C.Unk1);
    Out += ", \"polygonsNumbers\": ";
    AppendList(Out, C.PolygonsNumbers,
               [](std::string& O, const std::array<uint8_t, 8>& E) { AppendBytes(O, E); });
    Out += '}';
}

// The whole table as one line of JSON.
int RunDump(const std::string& RomFile) {
    bool header = false;
    TCharacters characters{};
    if (const int status = ReadTableOfFile(RomFile, header, characters); status != 0)
        return status;

    std::string json = "{\"hasCopierHeader\": ";
    json += header ? "true" : "false";
    json += ", \"pointerTableOffset\": " + std::to_string(PointerTableOffset(header));
    json += ", \"characters\": [";
    for (int i = 0; i < CharacterCount; ++i) {
        if (i > 0)
            json += ", ";
        AppendCharacter(json, i, characters[static_cast<size_t>(i)]);
    }
    json += "]}\n";
    // The flush belongs to the check: fwrite may only fill the buffer, and a full disk then shows
    // up in fflush.
    if (std::fwrite(json.data(), 1, json.size(), stdout) != json.size() ||
        std::fflush(stdout) != 0) {
        std::perror("polychar: standard output");
        return 1;
    }
    return 0;
}

}  // namespace

void AddDumpCommand(CLI::App& App, TCommandWork& Selected) {
    auto rom = std::make_shared<std::string>();
    CLI::App& command =
        AddCommand(App, "dump", "Print the whole character table as one line of JSON.");
    command.add_option("ROM", *rom, "the image to read ('-' for standard input)")->required();
    RunWhenSelected(command, Selected, [rom] { return RunDump(*rom); });
}
