#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/character_table.h"

// How the character region is used: the pointer table, the records (one per distinct address)
// and the bytes between and after them. The bank map window, `polychar info` and
// `polychar render-bank` show this.

// One record: a distinct address and the characters whose pointers name it.
struct TBankRecord {
    int32_t Address = 0;
    int32_t Size = 0;
    std::vector<int> Characters;  // ascending
    int32_t End() const { return Address + Size; }
    bool Shared() const { return Characters.size() > 1; }
};

// What one byte of the region is part of; a record's bytes are its index in TBankMap::Records.
enum TBankByte : int { PointerTableByte = -1, BetweenByte = -2, FreeByte = -3 };

struct TBankMap {
    int32_t RegionStart = 0;   // the pointer table's offset
    int32_t RecordsStart = 0;  // the end of the pointer table
    int32_t RegionEnd = 0;     // the end of the bank
    // The records lying wholly between RecordsStart and RegionEnd, by address.
    std::vector<TBankRecord> Records;
    // The records that do not (a damaged image): counted in none of the numbers.
    std::vector<TBankRecord> Outside;
    int64_t InRecords = 0;  // bytes covered by at least one record, each once
    int64_t Between = 0;    // bytes up to the end of the last record that no record covers
    int64_t Free = 0;       // from the end of the record that ends last to the end of the bank
    // One entry per byte of the region: a TBankByte or the index of the record it belongs to
    // (where records overlap, the one that starts first).
    std::vector<int> Bytes;

    // The record the byte at file offset Offset belongs to, or nullptr.
    const TBankRecord* RecordAt(int64_t Offset) const;
    // The record character N's pointer names, or nullptr when it lies outside.
    const TBankRecord* RecordOf(int N) const;
};

TBankMap BankMapOf(const TTableLayout& Layout, bool HasCopierHeader);

// "2,412 bytes in 25 records, 120 between them, 314 free at the end of the bank."
std::string BankSummaryLine(const TBankMap& Map);
// "Character Index: 0x0C, 0x047782 to 0x0477F1, 112 bytes"; a shared record names all its
// characters ("Character Index: 0x09 and 0x0B, shared, ...").
std::string BankRecordText(const TBankRecord& Record);
// One line per record outside the bank's record area, naming it; empty when there are none.
std::vector<std::string> OutsideRecordTexts(const TBankMap& Map);
// Value with a comma between thousands, whatever the locale: "2,898".
std::string WithThousands(int64_t Value);
