#include "model/character_table.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "model/rom_layout.h"
#include "rom/bitstream.h"

namespace {

// Reads image bytes at file offsets; anything outside [Base, Base + Size) reads as 0.
class TByteReader {
public:
    TByteReader(const uint8_t* Data, int64_t Base, int64_t Size)
        : FData(Data), FBase(Base), FSize(Size) {}
    void Seek(int64_t Offset) { FPos = Offset; }
    uint8_t Get() {
        const int64_t i = FPos++ - FBase;
        return i >= 0 && i < FSize ? FData[i] : 0;
    }

private:
    const uint8_t* FData;
    int64_t FBase;
    int64_t FSize;
    int64_t FPos = 0;
};

void ReadTable(TByteReader& In, bool HasCopierHeader, TCharacters& Characters) {
    In.Seek(PointerTableOffset(HasCopierHeader));
    for (auto& c : Characters) {
        const uint8_t lo = In.Get();
        const uint8_t hi = In.Get();
        c.Address = PointerToAddress(static_cast<uint16_t>(lo | hi << 8), HasCopierHeader);
    }
    for (int i = 0; i < CharacterCount; ++i) {
        TCharacter& c = Characters[static_cast<size_t>(i)];
        In.Seek(c.Address);
        c.PointsCount = In.Get();
        c.Points.resize(c.PointsCount);
        for (auto& p : c.Points) {
            p.X = static_cast<int8_t>(In.Get());
            p.Y = static_cast<int8_t>(In.Get());
        }
        c.PolygonsCount = In.Get();
        c.Polygons.resize(c.PolygonsCount);  // keeps the names of polygons that exist
        for (int k = 0; k < c.PolygonsCount; ++k) {
            TPolygon& g = c.Polygons[static_cast<size_t>(k)];
            g.CharacterIndex = i;
            g.PolygonIndex = k;
            g.PointsCount = In.Get();
            g.Points.resize(g.PointsCount);
            for (auto& b : g.Points)
                b = In.Get();
            g.Parameters.resize(g.PointsCount);
            for (auto& b : g.Parameters)
                b = In.Get();
        }
        for (auto& b : c.Unk1)
            b = In.Get();
        c.PolygonsNumbers.resize(c.PolygonsCount);
        for (auto& entry : c.PolygonsNumbers)
            for (auto& b : entry)
                b = In.Get();
    }
}

void AppendPointerTable(std::vector<uint8_t>& Out, bool HasCopierHeader,
                        const TCharacters& Characters) {
    for (const auto& c : Characters) {
        const uint16_t entry = AddressToPointer(c.Address, HasCopierHeader);
        Out.push_back(static_cast<uint8_t>(entry & 0xFF));
        Out.push_back(static_cast<uint8_t>(entry >> 8));
    }
}

std::string Hex(int64_t Value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%06llX", static_cast<long long>(Value));
    return text;
}

}  // namespace

void ReadCharacters(const uint8_t* Image, int64_t ImageSize, bool HasCopierHeader,
                    TCharacters& Characters) {
    TByteReader in(Image, 0, ImageSize);
    ReadTable(in, HasCopierHeader, Characters);
}

void ReadCharacters(const TBitStream& Rom, bool HasCopierHeader, TCharacters& Characters) {
    ReadCharacters(Rom.Data(), Rom.Size(), HasCopierHeader, Characters);
}

void WriteCharacters(TBitStream& Rom, bool HasCopierHeader, const TCharacters& Characters) {
    // Reused between calls: every edit writes the whole table back.
    static thread_local std::vector<uint8_t> bytes;
    bytes.clear();
    AppendPointerTable(bytes, HasCopierHeader, Characters);
    Rom.Seek(PointerTableOffset(HasCopierHeader));
    Rom.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    for (const auto& c : Characters) {
        bytes.clear();
        c.AppendTo(bytes);
        Rom.Seek(c.Address);
        Rom.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    }
}

void RelocateCharacters(TCharacters& Characters, int Current, int32_t Delta) {
    const int32_t from = Characters[static_cast<size_t>(Current)].Address;
    for (auto& c : Characters)
        if (c.Address > from)
            c.Address += Delta;
}

std::optional<std::string> CheckWriteBack(const TBitStream& Rom, bool HasCopierHeader,
                                          const TCharacters& Characters) {
    const int64_t regionStart = PointerTableOffset(HasCopierHeader);
    const int64_t recordsStart = regionStart + RomLayout::PointerTableSize;
    const int64_t regionEnd = std::min<int64_t>(CharacterRegionEnd(HasCopierHeader), Rom.Size());

    // Encode every record once, then lay them into a scratch copy of the region in table
    // order, exactly as the write-back would.
    static thread_local std::vector<uint8_t> encoded, scratch;
    encoded.clear();
    std::array<size_t, CharacterCount + 1> start{};
    for (int i = 0; i < CharacterCount; ++i) {
        const TCharacter& c = Characters[static_cast<size_t>(i)];
        start[static_cast<size_t>(i)] = encoded.size();
        c.AppendTo(encoded);
        const int64_t end = int64_t{c.Address} + c.Size();
        if (c.Address < recordsStart || end > regionEnd)
            return "Edit refused: character " + std::to_string(i) + " would occupy " +
                   Hex(c.Address) + " to " + Hex(end - 1) +
                   ", outside the character bank's record area (" + Hex(recordsStart) + " to " +
                   Hex(regionEnd - 1) + ").";
    }
    start[CharacterCount] = encoded.size();

    scratch.assign(static_cast<size_t>(regionEnd - regionStart), 0);
    for (int i = 0; i < CharacterCount; ++i) {
        const auto s = start[static_cast<size_t>(i)], e = start[static_cast<size_t>(i) + 1];
        std::copy(encoded.begin() + static_cast<std::ptrdiff_t>(s),
                  encoded.begin() + static_cast<std::ptrdiff_t>(e),
                  scratch.begin() + (Characters[static_cast<size_t>(i)].Address - regionStart));
    }
    // A record that a later one partly overwrites would not read back as the table.
    for (int i = 0; i < CharacterCount; ++i) {
        const auto s = start[static_cast<size_t>(i)], e = start[static_cast<size_t>(i) + 1];
        const auto at =
            scratch.begin() + (Characters[static_cast<size_t>(i)].Address - regionStart);
        if (!std::equal(encoded.begin() + static_cast<std::ptrdiff_t>(s),
                        encoded.begin() + static_cast<std::ptrdiff_t>(e), at))
            return "Edit refused: the record of character " + std::to_string(i) + " at " +
                   Hex(Characters[static_cast<size_t>(i)].Address) +
                   " would be overwritten by another character's record.";
    }
    return std::nullopt;
}
