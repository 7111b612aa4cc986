#include "model/record_write_back.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "model/pointer_table.h"
#include "model/rom_layout.h"
#include "rom/bitstream.h"

bool RecordWriteBackFits(const TTableLayout& Before, int Current, bool HasCopierHeader,
                         int64_t ImageSize) {
    // Every edit asks this, so it is one pass in 32-bit lanes, which the compiler vectorises. An
    // address or length of 2^30 or more (none the reader makes) is refused, so no sum overflows.
    constexpr uint32_t Huge = uint32_t{1} << 30;
    const auto lo =
        static_cast<int32_t>(PointerTableOffset(HasCopierHeader) + RomLayout::PointerTableSize);
    const auto hi = static_cast<int32_t>(
        std::min<int64_t>({CharacterRegionEnd(HasCopierHeader), ImageSize, int64_t{Huge}}));
    const auto from = static_cast<uint32_t>(Before.Address[static_cast<size_t>(Current)]);
    const auto to = from + static_cast<uint32_t>(Before.Size[static_cast<size_t>(Current)]);
    const auto f = static_cast<int32_t>(from);
    const auto t = static_cast<int32_t>(to);
    int32_t refused = 0;  // Current's own address and length are among those checked
    for (size_t k = 0; k < CharacterCount; ++k) {
        const auto address = static_cast<uint32_t>(Before.Address[k]);
        const auto size = static_cast<uint32_t>(Before.Size[k]);
        const auto a = static_cast<int32_t>(address);
        const auto e = static_cast<int32_t>(address + size);
        const int32_t huge = (address >= Huge) | (size >= Huge);
        const int32_t outside = (a < lo) | (e > hi);
        const int32_t reachesIn = (a < f) & (e > f);
        const int32_t startsInside = (a > f) & (a < t);
        const int32_t sharedWithOtherLength = (a == f) & (e != t);
        refused |= huge | outside | reachesIn | startsInside | sharedWithOtherLength;
    }
    return refused == 0;
}

void WriteEditedRecord(TBitStream& Rom, bool HasCopierHeader, const TTableLayout& Before,
                       const TCharacters& Characters, int Current) {
    const TCharacter& c = Characters[static_cast<size_t>(Current)];
    const int32_t from = Before.Address[static_cast<size_t>(Current)];
    const int32_t size = c.Size();
    const int32_t delta = size - Before.Size[static_cast<size_t>(Current)];
    const int64_t tableAt = PointerTableOffset(HasCopierHeader);
    std::array<uint8_t, RomLayout::PointerTableSize> table;
    EncodePointerTable(Characters, HasCopierHeader, table.data());
    // The bytes written are said, so the history's next snapshot compares only those. A record
    // that keeps its length leaves the others, and the pointer table too, as they are.
    TByteRange written{from, int64_t{from} + size};
    if (delta != 0) {
        int64_t end = written.End;
        for (size_t k = 0; k < CharacterCount; ++k)
            if (Before.Address[k] > from)
                end = std::max<int64_t>(
                    end, int64_t{Before.Address[k]} + Before.Size[k] + std::max(delta, 0));
        written = {tableAt, end};
    } else if (std::memcmp(Rom.Data() + tableAt, table.data(), table.size()) != 0) {
        written.First = tableAt;
    }
    uint8_t* image = Rom.ByteStream(written);

    if (delta != 0) {
        // The records behind move as blocks of back-to-back records; the bytes between blocks
        // stay where they are, as the whole table's write-back leaves them.
        std::array<std::pair<int32_t, int32_t>, CharacterCount> spans;
        size_t count = 0;
        for (int k = 0; k < CharacterCount; ++k) {
            const int32_t address = Before.Address[static_cast<size_t>(k)];
            if (address <= from)
                continue;
            std::pair<int32_t, int32_t> span{address,
                                             address + Before.Size[static_cast<size_t>(k)]};
            size_t at = count++;
            for (; at > 0 && spans[at - 1].first > span.first; --at)
                spans[at] = spans[at - 1];
            spans[at] = span;
        }
        size_t merged = 0;
        for (size_t k = 0; k < count; ++k) {
            if (merged > 0 && spans[k].first <= spans[merged - 1].second)
                spans[merged - 1].second = std::max(spans[merged - 1].second, spans[k].second);
            else
                spans[merged++] = spans[k];
        }
        // Moving right, the last block goes first so no block overwrites one not yet moved.
        auto move = [&](const std::pair<int32_t, int32_t>& Span) {
            std::memmove(image + Span.first + delta, image + Span.first,
                         static_cast<size_t>(Span.second - Span.first));
        };
        if (delta > 0)
            for (size_t k = merged; k-- > 0;)
                move(spans[k]);
        else
            for (size_t k = 0; k < merged; ++k)
                move(spans[k]);
    }
    c.EncodeTo(image + from);
    if (written.First == tableAt)
        std::memcpy(image + tableAt, table.data(), table.size());
}
