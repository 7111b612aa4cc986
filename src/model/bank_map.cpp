/*
 * Maps the bank's character area byte by byte, so that an offset can be traced to the pointer
 * table, a record, a gap or free space. BankMapOf merges characters that share an address, sorts
 * the records, sets apart those not wholly inside the area and then paints the byte array in
 * layers, later ones over earlier ones. The totals are counted from the finished array, so a byte
 * where records overlap counts once. The lookups and summary texts work from that finished map.
 */
#include "model/bank_map.h"

#include <algorithm>
#include <cstdio>

#include "model/rom_layout.h"

namespace {

std::string Hex6(int64_t Value) {
    // Room for "0x", the 16 digits a 64-bit value can need and the terminator.
    char text[24];
    std::snprintf(text, sizeof text, "0x%06llX", static_cast<unsigned long long>(Value));
    return text;
}

std::string Hex2(int Value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(Value));
    return text;
}

std::string CharacterNames(const std::vector<int>& Characters) {
    std::string text;
    // Three indexes read "0x00, 0x01 and 0x02"; a single one has no separator.
    for (size_t k = 0; k < Characters.size(); ++k) {
        if (k > 0)
            text += k + 1 == Characters.size() ? " and " : ", ";
        text += Hex2(Characters[k]);
    }
    return text;
}

}  // namespace

TBankMap BankMapOf(const TTableLayout& Layout, bool HasCopierHeader) {
    TBankMap map;
    map.RegionStart = PointerTableOffset(HasCopierHeader);
    map.RecordsStart = map.RegionStart + RomLayout::PointerTableSize;
    map.RegionEnd = CharacterRegionEnd(HasCopierHeader);

    // One record per distinct address, in address order.
    std::vector<TBankRecord> all;
    for (int i = 0; i < CharacterCount; ++i) {
        const int32_t address = Layout.Address[static_cast<size_t>(i)];
        const int32_t size = Layout.Size[static_cast<size_t>(i)];
        auto same = std::find_if(all.begin(), all.end(),
                                 [&](const TBankRecord& R) { return R.Address == address; });
        if (same == all.end()) {
            all.push_back({address, size, {i}});
        } else {
            // The loop runs upward, so the indexes of a shared record stay in ascending order.
            same->Characters.push_back(i);
            same->Size = std::max(same->Size, size);  // one record reads as one length
        }
    }
    std::sort(all.begin(), all.end(),
              [](const TBankRecord& A, const TBankRecord& B) { return A.Address < B.Address; });
    for (TBankRecord& record : all) {
        // End() is one past the last byte, so a record that ends exactly at RegionEnd is still
        // inside.
        const bool inside = record.Address >= map.RecordsStart && record.End() <= map.RegionEnd;
        (inside ? map.Records : map.Outside).push_back(std::move(record));
    }

    // Bytes holds either an index into Records or a marker, so the markers have to stay negative.
    map.Bytes.assign(static_cast<size_t>(map.RegionEnd - map.RegionStart), FreeByte);
    auto at = [&](int64_t Offset) -> int& {
        return map.Bytes[static_cast<size_t>(Offset - map.RegionStart)];
    };
    for (int64_t o = map.RegionStart; o < map.RecordsStart; ++o)
        at(o) = PointerTableByte;
    // The furthest end is wanted, as an early long record can reach past the last one. With no
    // record inside, everything after the pointer table stays free.
    int64_t lastEnd = map.RecordsStart;
    for (const TBankRecord& record : map.Records)
        lastEnd = std::max<int64_t>(lastEnd, record.End());
    for (int64_t o = map.RecordsStart; o < lastEnd; ++o)
        at(o) = BetweenByte;
    // Painting backward lets earlier records overwrite later ones: with records at 100 to 109 and
    // 105 to 114, bytes 105 to 109 go to the first.
    for (size_t k = map.Records.size(); k-- > 0;)  // the record that starts first wins
        for (int64_t o = map.Records[k].Address; o < map.Records[k].End(); ++o)
            at(o) = static_cast<int>(k);
    for (int owner : map.Bytes) {
        // Each comparison adds 1 or 0; pointer table bytes enter none of the three totals.
        map.InRecords += owner >= 0;
        map.Between += owner == BetweenByte;
        map.Free += owner == FreeByte;
    }
    return map;
}

const TBankRecord* TBankMap::RecordAt(int64_t Offset) const {
    // The range test must come first, since the offset is about to become an index into Bytes.
    if (Offset < RegionStart || Offset >= RegionEnd)
        return nullptr;
    const int owner = Bytes[static_cast<size_t>(Offset - RegionStart)];
    return owner >= 0 ? &Records[static_cast<size_t>(owner)] : nullptr;
}

const TBankRecord* TBankMap::RecordOf(int N) const {
    // Only Records is searched, so a character whose record lies in Outside gives nullptr. The
    // result points into this map and lives no longer than it.
    for (const TBankRecord& record : Records)
        if (std::find(record.Characters.begin(), record.Characters.end(), N) !=
            record.Characters.end())
            return &record;
    return nullptr;
}

std::string WithThousands(int64_t Value) {
    // Negating as unsigned gives even the smallest int64_t its magnitude without overflow.
    const uint64_t magnitude =
        Value < 0 ? 0 - static_cast<uint64_t>(Value) : static_cast<uint64_t>(Value);
    std::string digits = std::to_string(magnitude);
    // Working from the right keeps the positions still to come unshifted: 1234567 becomes 1234,567
    // and then 1,234,567.
    for (size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, ",");
    return Value < 0 ? "-" + digits : digits;
}

std::string BankSummaryLine(const TBankMap& Map) {
    return WithThousands(Map.InRecords) + " bytes in " +
           WithThousands(static_cast<int64_t>(Map.Records.size())) + " records, " +
           WithThousands(Map.Between) + " between them, " + WithThousands(Map.Free) +
           " free at the end of the bank.";
}

std::string BankRecordText(const TBankRecord& Record) {
    // The range shown includes its last byte, hence End() - 1: 16 bytes at 0x008000 read as
    // 0x008000 to 0x00800F.
    return "Character Index: " + CharacterNames(Record.Characters) +
           (Record.Shared() ? ", shared, " : ", ") + Hex6(Record.Address) + " to " +
           Hex6(int64_t{Record.End()} - 1) + ", " + WithThousands(Record.Size) + " bytes";
}

std::vector<std::string> OutsideRecordTexts(const TBankMap& Map) {
    std::vector<std::string> lines;
    // Outside is in address order, and so are the lines; with no such record the list is empty.
    for (const TBankRecord& record : Map.Outside)
        lines.push_back(BankRecordText(record) + ": outside the bank's record area (" +
                        Hex6(Map.RecordsStart) + " to " + Hex6(Map.RegionEnd - 1) +
                        "), counted in none of the numbers");
    return lines;
}
