#include "sample/sample_rom.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "model/pointer_table.h"
#include "model/rom_layout.h"
#include "rom/snes_checksum.h"
#include "sample/sample_figures.h"

namespace {

// Order in which the records are stored in the bank: mostly table order, with two pairs
// swapped so that storage order and table order differ. Character 11 has no place of its own.
constexpr std::array<int, 25> StorageOrder = {0,  1,  2,  3,  5,  4,  6,  7,  8,  9,  10, 12, 13,
                                              14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 25, 24};
// Filler bytes left behind each stored record; the first record follows the pointer table
// directly, and some records follow each other directly.
constexpr std::array<int, 25> GapAfter = {0, 4, 0, 2, 7, 0, 1, 11, 3, 0, 5, 0, 2,
                                          9, 0, 6, 1, 0, 3, 0, 8,  2, 0, 4, 5};

// Small, fast and the same everywhere: xorshift32.
class TFiller {
public:
    explicit TFiller(uint32_t Seed) : FState(Seed * 2654435761u ^ 0x9E3779B9u) {
        if (FState == 0)
            FState = 0x1234567u;
    }
    // A byte from 1 to 255, so a stray zero written into the image always shows.
    uint8_t Next() {
        FState ^= FState << 13;
        FState ^= FState >> 17;
        FState ^= FState << 5;
        return static_cast<uint8_t>(1 + FState % 255);
    }

private:
    uint32_t FState;
};

void Put(std::vector<uint8_t>& Image, int64_t Offset, const std::vector<uint8_t>& Bytes) {
    for (size_t i = 0; i < Bytes.size(); ++i) {
        const int64_t at = Offset + static_cast<int64_t>(i);
        if (at >= 0 && at < static_cast<int64_t>(Image.size()))
            Image[static_cast<size_t>(at)] = Bytes[i];
    }
}

// ROM size byte of the internal header: the size is 1 KiB shifted left by this.
uint8_t RomSizeCode(int64_t Size) {
    uint8_t code = 0;
    while ((int64_t{1024} << code) < Size && code < 15)
        ++code;
    return code;
}

// The internal LoROM header at ROM 0x7FC0-0x7FDF, checksum still to be filled in.
void PutInternalHeader(std::vector<uint8_t>& Rom) {
    if (Rom.size() < 0x8000)
        return;
    char title[SampleTitleLength + 1];
    std::snprintf(title, sizeof title, "%-21s", SampleTitle);
    std::memcpy(&Rom[0x7FC0], title, SampleTitleLength);
    Rom[0x7FD5] = RomLayout::MapModeLoRom;
    Rom[0x7FD6] = RomLayout::CartridgeTypeSuperFx;
    Rom[0x7FD7] = RomSizeCode(static_cast<int64_t>(Rom.size()));
    Rom[0x7FD8] = 0x05;  // 32 KiB of save RAM
    Rom[0x7FD9] = 0x01;  // North America
    Rom[0x7FDA] = 0x00;
    Rom[0x7FDB] = 0x00;  // version 1.0
    // Reset vector into bank $00's code area.
    Rom[0x7FFC] = 0x00;
    Rom[0x7FFD] = 0x80;
}

}  // namespace

TCharacters SampleCharacters(bool CopierHeader) {
    TCharacters t = SampleFigures();
    int32_t at = PointerTableOffset(CopierHeader) + RomLayout::PointerTableSize;
    for (size_t s = 0; s < StorageOrder.size(); ++s) {
        TCharacter& c = t[static_cast<size_t>(StorageOrder[s])];
        c.Address = at;
        at += c.Size() + GapAfter[s];
    }
    t[SampleSharedCharacter].Address = t[SampleSharedWith].Address;
    return t;
}

std::vector<uint8_t> BuildRomWithCharacters(const TCharacters& Characters,
                                            const TSampleOptions& Options) {
    const int64_t h = Options.CopierHeader ? RomLayout::CopierHeaderSize : 0;
    const int64_t romSize = std::max<int64_t>(Options.Size, 0);
    std::vector<uint8_t> image(static_cast<size_t>(romSize + h));

    TFiller filler(Options.Seed);
    for (int64_t i = h; i < static_cast<int64_t>(image.size()); ++i)
        image[static_cast<size_t>(i)] = filler.Next();
    if (h > 0) {
        // The usual copier header: the size in 8 KiB blocks, zeros after it.
        const int64_t blocks = romSize / 8192;
        image[0] = static_cast<uint8_t>(blocks & 0xFF);
        image[1] = static_cast<uint8_t>((blocks >> 8) & 0xFF);
    }

    std::vector<uint8_t> rom(image.begin() + h, image.end());
    PutInternalHeader(rom);
    if (h == 0 && rom.size() > 0x81D6 && rom[0x81D5] == RomLayout::MapModeLoRom &&
        rom[0x81D6] == RomLayout::CartridgeTypeSuperFx)
        rom[0x81D6] = 0x14;  // filler that looks like the copier-header form would mislead
    std::copy(rom.begin(), rom.end(), image.begin() + h);

    std::vector<uint8_t> pointers(RomLayout::PointerTableSize);
    EncodePointerTable(Characters, Options.CopierHeader, pointers.data());
    Put(image, PointerTableOffset(Options.CopierHeader), pointers);
    for (const auto& c : Characters)
        Put(image, c.Address, c.ToArray());

    FixSnesChecksum(image.data() + h, static_cast<size_t>(romSize));
    return image;
}

std::vector<uint8_t> BuildSampleRom(const TSampleOptions& Options) {
    return BuildRomWithCharacters(SampleCharacters(Options.CopierHeader), Options);
}
