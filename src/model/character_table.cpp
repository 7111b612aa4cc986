/*
 * Converts between the ROM image and the table of 26 characters: a pointer table of 16-bit entries
 * followed by variable-length records. Reading follows each pointer to its record and tolerates
 * offsets outside the image. For an edit, RelocateCharacters shifts the later records,
 * EncodeRegion checks the places and builds the new region in a buffer, and WriteRegion copies
 * that buffer into the image. EncodeRegion leaves the image untouched, so a refusal needs no
 * repair there.
 */
#include "model/character_table.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "model/pointer_table.h"
#include "model/rom_layout.h"
#include "rom/bitstream.h"

namespace {

// Reads image bytes at file offsets; anything outside [Base, Base + Size) reads as 0.
class TByteReader {
public:
    TByteReader(const uint8_t* Data, int64_t Base, int64_t Size)
        : FData(Data), FBase(Base), FSize(Size) {}
    void Seek(int64_t Offset) { FPos = Offset; }
    // The position advances even when the byte lies outside the image, so the fields after a
    // truncated one are still read from their proper offsets.
    uint8_t Get() {
        const int64_t i = FPos++ - FBase;
        return i >= 0 && i < FSize ? FData[i] : 0;
    }
    // Copies Count bytes; the part outside the image is zero-filled.
    void GetBlock(void* Dest, size_t Count) {
        auto* out = static_cast<uint8_t*>(Dest);
        const int64_t first = FPos - FBase;
        // The fast path needs the whole block inside the image. With Size 100, a block of 8 at 92
        // ends at 100 and is copied at once; at 93 it goes byte by byte, giving seven image bytes
        // and one zero.
        if (first >= 0 && first + static_cast<int64_t>(Count) <= FSize) {
            if (Count > 0)
                std::memcpy(out, FData + first, Count);
        } else {
            for (size_t k = 0; k < Count; ++k)
                out[k] = Get();
            // Get has already moved FPos by Count here; falling through to the addition below
            // would move it twice.
            return;
        }
        FPos += static_cast<int64_t>(Count);
    }
    // Count bytes into V; straight from the image when they lie in it, with no zero-fill first.
    void AssignBlock(std::vector<uint8_t>& V, size_t Count) {
        const int64_t first = FPos - FBase;
        if (first >= 0 && first + static_cast<int64_t>(Count) <= FSize) {
            V.assign(FData + first, FData + first + Count);
            FPos += static_cast<int64_t>(Count);
            return;
        }
        V.resize(Count);
        GetBlock(V.data(), Count);
    }

private:
    const uint8_t* FData;
    int64_t FBase;
    int64_t FSize;
    int64_t FPos = 0;
};

// Entries are stored low byte first: the bytes 0x34, 0x92 form 0x9234, which PointerToAddress
// turns into a file offset.
std::array<int32_t, CharacterCount> ReadPointerTable(TByteReader& In, bool HasCopierHeader) {
    In.Seek(PointerTableOffset(HasCopierHeader));
    // Every undo and redo reads the table: one block, not 52 checked bytes.
    std::array<uint8_t, RomLayout::PointerTableSize> table;
    In.GetBlock(table.data(), table.size());
    std::array<int32_t, CharacterCount> addresses;
    for (size_t i = 0; i < CharacterCount; ++i)
        addresses[i] = PointerToAddress(static_cast<uint16_t>(table[2 * i] | table[2 * i + 1] << 8),
                                        HasCopierHeader);
    return addresses;
}

// Address must be set before the call. The fields have no offsets of their own, so each read
// starts where the last one ended and the order here must match TCharacter::EncodeTo. Four
// vertices and one polygon of four corners take 1 + 8 + 1 + (1 + 4 + 4) + 3 + 8 = 30 bytes, which
// is what Size() gives.
void ReadRecord(TByteReader& In, int Index, TCharacter& c) {
    In.Seek(c.Address);
    c.PointsCount = In.Get();
    c.Points.resize(c.PointsCount);
    static_assert(sizeof(TShortPoint) == 2, "vertices are stored as X, Y byte pairs");
    In.GetBlock(c.Points.data(), 2u * c.PointsCount);
    c.PolygonsCount = In.Get();
    // Resizing in place also reuses the vectors' storage when the same table is read again.
    c.Polygons.resize(c.PolygonsCount);  // keeps the names of polygons that exist
    for (int k = 0; k < c.PolygonsCount; ++k) {
        TPolygon& g = c.Polygons[static_cast<size_t>(k)];
        g.CharacterIndex = Index;
        g.PolygonIndex = k;
        g.PointsCount = In.Get();
        In.AssignBlock(g.Points, g.PointsCount);
        In.AssignBlock(g.Parameters, g.PointsCount);
    }
    In.GetBlock(c.Unk1.data(), c.Unk1.size());
    c.PolygonsNumbers.resize(c.PolygonsCount);
    In.GetBlock(c.PolygonsNumbers.data(), 8u * c.PolygonsCount);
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
    const auto addresses = ReadPointerTable(in, HasCopierHeader);
    for (int i = 0; i < CharacterCount; ++i) {
        TCharacter& c = Characters[static_cast<size_t>(i)];
        c.Address = addresses[static_cast<size_t>(i)];
        ReadRecord(in, i, c);
    }
}

// Reads at the Address already in Character and does not consult the pointer table.
void ReadCharacter(const TBitStream& Rom, int Index, TCharacter& Character) {
    TByteReader in(Rom.Data(), 0, Rom.Size());
    ReadRecord(in, Index, Character);
}

void ReadCharacters(const TBitStream& Rom, bool HasCopierHeader, TCharacters& Characters) {
    ReadCharacters(Rom.Data(), Rom.Size(), HasCopierHeader, Characters);
}

void EncodePointerTable(const TCharacters& Characters, bool HasCopierHeader, uint8_t* Table) {
    for (const auto& c : Characters) {
        const uint16_t entry = AddressToPointer(c.Address, HasCopierHeader);
        *Table++ = static_cast<uint8_t>(entry & 0xFF);
        *Table++ = static_cast<uint8_t>(entry >> 8);
    }
}

// Writes straight to the image at each record's Address without checking places, so the table has
// to be checked beforehand. Where records overlap, the later character's bytes win.
void WriteCharacters(TBitStream& Rom, bool HasCopierHeader, const TCharacters& Characters) {
    // Reused between calls: every edit writes the whole table back.
    static thread_local std::vector<uint8_t> bytes;
    bytes.resize(RomLayout::PointerTableSize);
    EncodePointerTable(Characters, HasCopierHeader, bytes.data());
    Rom.Seek(PointerTableOffset(HasCopierHeader));
    Rom.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    for (const auto& c : Characters) {
        bytes.clear();
        c.AppendTo(bytes);
        Rom.Seek(c.Address);
        Rom.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    }
}

// The comparison is strict, so the current record and those sharing its address stay put. With the
// current record at 0x100, Delta 2 leaves another at 0x100 alone and moves one at 0x140 to 0x142.
// Delta may be negative when a record shrinks.
void RelocateCharacters(TCharacters& Characters, int Current, int32_t Delta) {
    const int32_t from = Characters[static_cast<size_t>(Current)].Address;
    for (auto& c : Characters)
        if (c.Address > from)
            c.Address += Delta;
}

std::optional<std::string> CheckRecordPlaces(int64_t ImageSize, bool HasCopierHeader,
                                             const TTableLayout& Layout) {
    const int64_t recordsStart = PointerTableOffset(HasCopierHeader) + RomLayout::PointerTableSize;
    // The end is exclusive and is cut to the image's length, so a short image also limits where
    // records may lie.
    const int64_t regionEnd = std::min<int64_t>(CharacterRegionEnd(HasCopierHeader), ImageSize);
    if (regionEnd <= recordsStart)
        return "Edit refused: the image ends before the character bank (" + Hex(ImageSize) +
               " bytes).";
    // Every edit asks this: one pass in 32-bit lanes the compiler vectorises first (an address or
    // length of 2^30 or more counts as outside, so no sum overflows), the message only on a
    // refusal.
    constexpr uint32_t Huge = uint32_t{1} << 30;
    const auto lo = static_cast<int32_t>(std::min<int64_t>(recordsStart, Huge));
    const auto hi = static_cast<int32_t>(std::min<int64_t>(regionEnd, Huge));
    int32_t outside = 0;
    for (size_t i = 0; i < CharacterCount; ++i) {
        // The unsigned cast turns a negative address or size into a value of at least 2^31, so the
        // single comparison with Huge catches it too.
        const auto address = static_cast<uint32_t>(Layout.Address[i]);
        const auto size = static_cast<uint32_t>(Layout.Size[i]);
        // Bitwise operators evaluate every test without branching. The end is exclusive: with hi
        // at 0x200, a record at 0x1F0 of 16 bytes fits and one of 17 does not.
        outside |= (address >= Huge) | (size >= Huge) | (static_cast<int32_t>(address) < lo) |
                   (static_cast<int32_t>(address + size) > hi);
    }
    if (outside == 0)
        return std::nullopt;
    // Looks for the first offending character in 64-bit arithmetic, so the message shows true
    // addresses. The ends shown are inclusive, hence the minus one.
    for (int i = 0; i < CharacterCount; ++i) {
        const int64_t address = Layout.Address[static_cast<size_t>(i)];
        const int64_t end = address + Layout.Size[static_cast<size_t>(i)];
        if (address < recordsStart || end > regionEnd)
            return "Edit refused: character " + std::to_string(i) + " would occupy " +
                   Hex(address) + " to " + Hex(end - 1) +
                   ", outside the character bank's record area (" + Hex(recordsStart) + " to " +
                   Hex(regionEnd - 1) + ").";
    }
    return std::nullopt;
}

TTableLayout LayoutOf(const TCharacters& Characters) {
    TTableLayout layout;
    for (int i = 0; i < CharacterCount; ++i) {
        layout.Address[static_cast<size_t>(i)] = Characters[static_cast<size_t>(i)].Address;
        layout.Size[static_cast<size_t>(i)] = Characters[static_cast<size_t>(i)].Size();
    }
    return layout;
}

std::optional<std::string> EncodeRegion(const TBitStream& Rom, bool HasCopierHeader,
                                        const TCharacters& Characters,
                                        std::vector<uint8_t>& Region) {
    const TTableLayout layout = LayoutOf(Characters);
    // Must come before any encoding: EncodeTo writes through a bare pointer with no bounds check,
    // and this is what keeps each record inside Region.
    if (auto why = CheckRecordPlaces(Rom.Size(), HasCopierHeader, layout))
        return why;
    const int64_t regionStart = PointerTableOffset(HasCopierHeader);
    const int64_t regionEnd = std::min<int64_t>(CharacterRegionEnd(HasCopierHeader), Rom.Size());
    std::array<int64_t, CharacterCount> ends{};
    for (int i = 0; i < CharacterCount; ++i)
        ends[static_cast<size_t>(i)] =
            int64_t{layout.Address[static_cast<size_t>(i)]} + layout.Size[static_cast<size_t>(i)];

    // The region as the write-back leaves it: the image's bytes, then the pointer table and
    // every record laid in, in table order.
    Region.assign(Rom.Data() + regionStart, Rom.Data() + regionEnd);
    // Region starts at the pointer table, so a file address becomes an index by subtracting
    // regionStart. Region must not be resized while the returned pointers are in use.
    auto at = [&](int32_t Address) { return Region.data() + (Address - regionStart); };
    EncodePointerTable(Characters, HasCopierHeader, Region.data());
    for (const auto& c : Characters)
        c.EncodeTo(at(c.Address));

    // A record that a later one partly overwrites would not read back as the table. Records
    // rarely overlap (shared ones are identical), so only those are encoded again to compare.
    static thread_local std::vector<uint8_t> own;
    for (int i = 0; i < CharacterCount; ++i) {
        const TCharacter& c = Characters[static_cast<size_t>(i)];
        bool overlapped = false;
        // Only later characters can overwrite this one, so j starts at i + 1. The ranges are
        // half-open: records at 0x100 to 0x110 and 0x110 to 0x120 merely touch and do not count as
        // overlapping.
        for (int j = i + 1; j < CharacterCount && !overlapped; ++j)
            overlapped =
                Characters[static_cast<size_t>(j)].Address < ends[static_cast<size_t>(i)] &&
                c.Address < ends[static_cast<size_t>(j)];
        if (!overlapped)
            continue;
        own.clear();
        c.AppendTo(own);
        // Compares against the finished region, so characters sharing an address pass while their
        // bytes agree; if an edit reached just one of them, the earlier one fails here. Region is
        // already filled at this point, so its content is of use only when no message is returned.
        if (!std::equal(own.begin(), own.end(), at(c.Address)))
            return "Edit refused: the record of character " + std::to_string(i) + " at " +
                   Hex(c.Address) + " would be overwritten by another character's record.";
    }
    return std::nullopt;
}

// Runs the full encoding for its verdict alone; the encoded bytes stay in a per-thread buffer that
// the next call reuses.
std::optional<std::string> CheckWriteBack(const TBitStream& Rom, bool HasCopierHeader,
                                          const TCharacters& Characters) {
    static thread_local std::vector<uint8_t> region;
    return EncodeRegion(Rom, HasCopierHeader, Characters, region);
}

// Expects a Region that begins with the pointer table, as EncodeRegion builds it, and writes it in
// one piece so that table and records change together.
void WriteRegion(TBitStream& Rom, bool HasCopierHeader, const std::vector<uint8_t>& Region) {
    Rom.Seek(PointerTableOffset(HasCopierHeader));
    Rom.WriteBuffer(Region.data(), static_cast<int64_t>(Region.size()));
}
