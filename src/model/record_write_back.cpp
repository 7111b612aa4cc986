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
    const int64_t recordsStart = PointerTableOffset(HasCopierHeader) + RomLayout::PointerTableSize;
    const int64_t regionEnd = std::min<int64_t>(CharacterRegionEnd(HasCopierHeader), ImageSize);
    const int64_t from = Before.Address[static_cast<size_t>(Current)];
    const int64_t size = Before.Size[static_cast<size_t>(Current)];
    for (int k = 0; k < CharacterCount; ++k) {
        const int64_t address = Before.Address[static_cast<size_t>(k)];
        const int64_t end = address + Before.Size[static_cast<size_t>(k)];
        if (address < recordsStart || end > regionEnd)
            return false;
        const bool reachesIn = address < from && end > from;
        const bool startsInside = address > from && address < from + size;
        const bool sharedWithOtherLength = address == from && end != from + size;
        if (reachesIn || startsInside || sharedWithOtherLength)
            return false;
    }
    return true;
}

void WriteEditedRecord(TBitStream& Rom, bool HasCopierHeader, const TTableLayout& Before,
                       const TCharacters& Characters, int Current) {
    const TCharacter& c = Characters[static_cast<size_t>(Current)];
    const int32_t from = Before.Address[static_cast<size_t>(Current)];
    const int32_t delta = c.Size() - Before.Size[static_cast<size_t>(Current)];
    uint8_t* image = Rom.ByteStream();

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

    EncodePointerTable(Characters, HasCopierHeader, image + PointerTableOffset(HasCopierHeader));
}
