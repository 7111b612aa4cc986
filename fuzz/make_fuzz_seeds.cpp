// Writes the seed corpora of the fuzz targets:
//   make_fuzz_seeds IMAGE_DIR SESSION_DIR PATCH_DIR TABLE_DIR
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "hostile_files.h"
#include "json/json_text.h"
#include "json/table_json.h"
#include "model/rom_layout.h"
#include "patch/patch_file.h"
#include "patch_driver.h"
#include "rom/crc32.h"
#include "sample/sample_rom.h"
#include "session_operations.h"

namespace {

void Write(const std::string& Path, const std::vector<uint8_t>& Bytes) {
    std::ofstream out(Path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(Bytes.data()),
              static_cast<std::streamsize>(Bytes.size()));
    if (!out)
        std::fprintf(stderr, "make_fuzz_seeds: cannot write %s\n", Path.c_str());
}

// The character region of a sample image, as the overlay form of fuzz_image reads it.
std::vector<uint8_t> RegionSeed(uint8_t Flags, bool Header, uint32_t Seed) {
    TSampleOptions options;
    options.CopierHeader = Header;
    options.Seed = Seed;
    const std::vector<uint8_t> image = BuildSampleRom(options);
    const auto from = image.begin() + PointerTableOffset(Header);
    std::vector<uint8_t> seed{Flags};
    seed.insert(seed.end(), from, from + RomLayout::CharacterRegionSize);
    return seed;
}

// A hostile image of the tests' table as fuzz_image takes it: a small one whole, a larger one
// with the version bytes of the game as its character region laid over an image of its length
// (1 MiB, or ending at the character bank or inside it); nothing for the others.
std::optional<std::vector<uint8_t>> HostileSeed(const std::vector<uint8_t>& Image) {
    if (Image.size() <= 0x10000) {
        std::vector<uint8_t> seed{0x80};
        seed.insert(seed.end(), Image.begin(), Image.end());
        return seed;
    }
    const auto at = static_cast<size_t>(PointerTableOffset(false));
    const auto end = static_cast<size_t>(CharacterRegionEnd(false));
    const bool game = Image[RomLayout::MapModeOffset] == RomLayout::MapModeLoRom &&
                      Image[RomLayout::MapModeOffset + 1] == RomLayout::CartridgeTypeSuperFx;
    if (!game || Image.size() <= at || (Image.size() > end && Image.size() != 0x100000))
        return std::nullopt;
    const uint8_t flags = Image.size() == 0x100000 ? 2 : Image.size() < end ? 4 : 0;
    std::vector<uint8_t> seed{flags};
    seed.insert(seed.end(), Image.begin() + static_cast<std::ptrdiff_t>(at),
                Image.begin() + static_cast<std::ptrdiff_t>(std::min(end, Image.size())));
    return seed;
}

// A deterministic script of commands for fuzz_session.
std::vector<uint8_t> Script(uint8_t Flags, uint32_t Seed, size_t Length) {
    std::vector<uint8_t> bytes{Flags};
    uint32_t x = Seed * 2654435761u + 1;
    while (bytes.size() < Length) {
        x = x * 1664525u + 1013904223u;
        bytes.push_back(static_cast<uint8_t>(x >> 24));
    }
    return bytes;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: make_fuzz_seeds IMAGE_DIR SESSION_DIR PATCH_DIR TABLE_DIR\n");
        return 2;
    }
    BuildCRC32Table();
    const std::string images = argv[1], sessions = argv[2];
    for (const bool header : {false, true}) {
        const auto h = static_cast<uint8_t>(header);
        const std::string tag = header ? "header" : "plain";
        Write(images + "/region-" + tag, RegionSeed(h, header, 1));
        Write(images + "/region-1mib-" + tag, RegionSeed(h | 2, header, 2));
        std::vector<uint8_t> cut = RegionSeed(h | 4, header, 1);
        cut.resize(700);
        Write(images + "/region-cut-" + tag, cut);
    }
    Write(images + "/raw-small", {0x80, 0x20, 0x15, 0x00});
    for (const THostileFile& file : HostileFiles())
        if (file.Image)
            if (const auto seed = HostileSeed(file.Image()))
                Write(images + "/hostile-" + file.Name, *seed);

    for (uint8_t flags = 0; flags < 8; ++flags)
        for (uint32_t seed = 1; seed <= 3; ++seed)
            Write(sessions + "/script-" + std::to_string(flags) + "-" + std::to_string(seed),
                  Script(flags, seed + flags * 10u, 64 + 96 * seed));
    // Every operation once, in order, with zero arguments.
    std::vector<uint8_t> each{0};
    for (size_t op = 0; op < SessionOperations().size(); ++op) {
        each.push_back(static_cast<uint8_t>(op));
        each.insert(each.end(), 6, 0);
    }
    Write(sessions + "/each-operation", each);

    // Patches of the fuzz image: bytes changed, a stretch moved, a run, shorter and longer.
    const std::vector<uint8_t>& image = PatchFuzzImage();
    std::vector<std::vector<uint8_t>> edits(4, image);
    edits[0][100] ^= 0xFF;
    edits[0][0x454F % image.size()] ^= 0x0F;
    edits[1].insert(edits[1].begin() + 5000, 40, 0x11);
    std::fill(edits[2].begin() + 9000, edits[2].begin() + 9300, 0x42);
    edits[3].resize(image.size() - 777);
    for (size_t e = 0; e < edits.size(); ++e)
        for (const TPatchFormat format : {TPatchFormat::Ips, TPatchFormat::Bps}) {
            std::vector<uint8_t> patch;
            std::string reason;
            if (MakePatch(format, image, edits[e], patch, reason))
                Write(std::string(argv[3]) + "/edit-" + std::to_string(e) +
                          (format == TPatchFormat::Ips ? ".ips" : ".bps"),
                      patch);
        }

    // Tables: the sample's dump in both forms, and one with a vertex moved and a byte out of
    // range.
    const auto text = [](const nlohmann::ordered_json& Table, bool Pretty) {
        const std::string t = JsonText(Table, Pretty);
        return std::vector<uint8_t>(t.begin(), t.end());
    };
    const std::string tables = argv[4];
    nlohmann::ordered_json table = TableToJson(false, SampleCharacters(false));
    Write(tables + "/sample.json", text(table, false));
    Write(tables + "/sample-pretty.json", text(table, true));
    table["characters"][3]["points"][1][0] = 13;
    Write(tables + "/moved.json", text(table, true));
    table["characters"][5]["unk1"][2] = 256;
    Write(tables + "/out-of-range.json", text(table, false));
    return 0;
}
