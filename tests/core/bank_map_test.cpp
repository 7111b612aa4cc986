// How the character region is used: the records, the bytes between them and the free bytes at
// the end of the bank, counted on layouts whose numbers are worked out by hand, and the summary
// line the bank map window and `polychar info` print.

#include <gtest/gtest.h>

#include <functional>

#include "model/bank_map.h"
#include "model/rom_layout.h"

namespace {

// Without a copier header the records start at 0x474E2 (the table at 0x474AE, 52 bytes) and
// the bank ends at 0x48000: 2,846 bytes for records.
constexpr int32_t RecordsStart = 0x474E2;
constexpr int32_t BankEnd = 0x48000;
static_assert(BankEnd - RecordsStart == 2846);

struct TMapCase {
    const char* Name;
    std::function<TTableLayout()> Layout;
    int64_t InRecords, Records, Between, Free;
    std::vector<int> Outside;  // characters named as outside the record area
    const char* Line;
};

void PrintTo(const TMapCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// Character i at RecordsStart + 10 + 20 i, 12 bytes each: 10 bytes before the first record
// and 8 between each two.
TTableLayout Gaps() {
    TTableLayout l;
    for (int i = 0; i < CharacterCount; ++i) {
        l.Address[i] = RecordsStart + 10 + 20 * i;
        l.Size[i] = 12;
    }
    return l;
}

// 23 records of 30 bytes back to back: characters 3 and 4 share character 2's record, 20
// shares 10's.
TTableLayout Shared() {
    TTableLayout l;
    int32_t at = RecordsStart;
    for (int i = 0; i < CharacterCount; ++i) {
        l.Size[i] = 30;
        if (i == 3 || i == 4) {
            l.Address[i] = l.Address[2];
        } else if (i == 20) {
            l.Address[i] = l.Address[10];
        } else {
            l.Address[i] = at;
            at += 30;
        }
    }
    return l;
}

// The bank full: 25 records of 109 bytes and one of 121 to its last byte, in reverse order.
TTableLayout Full() {
    TTableLayout l;
    int32_t at = BankEnd;
    for (int i = 0; i < CharacterCount; ++i) {
        l.Size[i] = i == 0 ? 121 : 109;
        at -= l.Size[i];
        l.Address[i] = at;
    }
    return l;
}

// Gaps, with character 5 pointing before the end of the pointer table and character 25
// running 4 bytes past the end of the bank.
TTableLayout Damaged() {
    TTableLayout l = Gaps();
    l.Address[5] = RecordsStart - 8;
    l.Address[25] = BankEnd - 8;
    return l;
}

// Character 1 starts inside character 0's record (0x474E2 to 0x474F5, then to 0x474FF):
// 30 bytes covered, each once; the rest are empty records of 5 bytes behind them.
TTableLayout Overlapping() {
    TTableLayout l;
    l.Address[0] = RecordsStart;
    l.Size[0] = 20;
    l.Address[1] = RecordsStart + 10;
    l.Size[1] = 20;
    for (int i = 2; i < CharacterCount; ++i) {
        l.Address[i] = RecordsStart + 30 + 5 * (i - 2);
        l.Size[i] = 5;
    }
    return l;
}

// Every pointer on one record at the end of the bank.
TTableLayout OneRecord() {
    TTableLayout l;
    l.Address.fill(BankEnd - 100);
    l.Size.fill(100);
    return l;
}

class BankMapTest : public ::testing::TestWithParam<TMapCase> {};

TEST_P(BankMapTest, CountsTheRegion) {
    const TMapCase& c = GetParam();
    const TBankMap map = BankMapOf(c.Layout(), false);
    EXPECT_EQ(map.InRecords, c.InRecords);
    EXPECT_EQ(static_cast<int64_t>(map.Records.size()), c.Records);
    EXPECT_EQ(map.Between, c.Between);
    EXPECT_EQ(map.Free, c.Free);
    // With the pointer table's 52 bytes the numbers make up the region.
    EXPECT_EQ(52 + map.InRecords + map.Between + map.Free, 2898);
    std::vector<int> outside;
    for (const TBankRecord& r : map.Outside)
        outside.insert(outside.end(), r.Characters.begin(), r.Characters.end());
    EXPECT_EQ(outside, c.Outside);
    EXPECT_EQ(OutsideRecordTexts(map).size(), c.Outside.size());
    EXPECT_EQ(BankSummaryLine(map), c.Line);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, BankMapTest,
    ::testing::Values(
        TMapCase{"Gaps",
                 Gaps,
                 312,
                 26,
                 210,
                 2324,
                 {},
                 "312 bytes in 26 records, 210 between them, 2,324 free at the end of the bank."},
        TMapCase{"Shared",
                 Shared,
                 690,
                 23,
                 0,
                 2156,
                 {},
                 "690 bytes in 23 records, 0 between them, 2,156 free at the end of the bank."},
        TMapCase{"Full",
                 Full,
                 2846,
                 26,
                 0,
                 0,
                 {},
                 "2,846 bytes in 26 records, 0 between them, 0 free at the end of the bank."},
        // Without 5 and 25: 24 records, 10 bytes before the first, 8 between each two of
        // characters 0-24 but one gap of 28 where 5 was; the last (24) ends at +502.
        TMapCase{"Damaged",
                 Damaged,
                 288,
                 24,
                 214,
                 2344,
                 {5, 25},
                 "288 bytes in 24 records, 214 between them, 2,344 free at the end of the bank."},
        TMapCase{"Overlapping",
                 Overlapping,
                 150,
                 26,
                 0,
                 2696,
                 {},
                 "150 bytes in 26 records, 0 between them, 2,696 free at the end of the bank."},
        TMapCase{"OneRecord",
                 OneRecord,
                 100,
                 1,
                 2746,
                 0,
                 {},
                 "100 bytes in 1 records, 2,746 between them, 0 free at the end of the bank."}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(BankMap, ByteOwnersFollowTheLayout) {
    const TBankMap map = BankMapOf(Shared(), false);
    EXPECT_EQ(map.RegionStart, 0x474AE);
    EXPECT_EQ(map.RecordsStart, RecordsStart);
    EXPECT_EQ(map.RegionEnd, BankEnd);
    ASSERT_EQ(map.Bytes.size(), 2898u);
    EXPECT_EQ(map.RecordAt(0x474AE), nullptr);  // the pointer table
    EXPECT_EQ(map.RecordAt(RecordsStart - 1), nullptr);
    EXPECT_EQ(map.Bytes[0], PointerTableByte);
    EXPECT_EQ(map.Bytes[2897], FreeByte);
    // Character 2's record is the third: 0x4751E to 0x4753B, shared with 3 and 4.
    const TBankRecord* r = map.RecordAt(RecordsStart + 60);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Address, 0x4751E);
    EXPECT_EQ(r->Characters, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(map.RecordOf(4), r);
    EXPECT_EQ(map.RecordAt(RecordsStart + 89), r);
    EXPECT_NE(map.RecordAt(RecordsStart + 90), r);
    EXPECT_EQ(BankRecordText(*r),
              "Character Index: 0x02, 0x03 and 0x04, shared, 0x04751E to "
              "0x04753B, 30 bytes");
    EXPECT_EQ(BankRecordText(*map.RecordOf(5)),
              "Character Index: 0x05, 0x04753C to 0x047559, "
              "30 bytes");
}

TEST(BankMap, WithACopierHeaderEverythingMoves512Bytes) {
    TTableLayout l = Gaps();
    for (auto& a : l.Address)
        a += 512;
    const TBankMap map = BankMapOf(l, true);
    EXPECT_EQ(map.RegionStart, 0x476AE);
    EXPECT_EQ(map.RegionEnd, 0x48200);
    EXPECT_EQ(BankSummaryLine(map),
              "312 bytes in 26 records, 210 between them, 2,324 free at the end of the bank.");
    TTableLayout full = Full();
    for (auto& a : full.Address)
        a += 512;
    EXPECT_EQ(BankMapOf(full, true).Free, 0);
    EXPECT_TRUE(BankMapOf(full, true).Outside.empty());
    // Read as if the image had no header, the last 512 bytes of records lie past the bank.
    EXPECT_FALSE(BankMapOf(full, false).Outside.empty());
}

TEST(BankMap, DamagedRecordsAreNamed) {
    const TBankMap map = BankMapOf(Damaged(), false);
    const std::vector<std::string> lines = OutsideRecordTexts(map);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              "Character Index: 0x05, 0x0474DA to 0x0474E5, 12 bytes: outside the "
              "bank's record area (0x0474E2 to 0x047FFF), counted in none of the "
              "numbers");
    EXPECT_NE(lines[1].find("Character Index: 0x19, 0x047FF8 to 0x048003"), std::string::npos);
    EXPECT_EQ(map.RecordOf(5), nullptr);
}

TEST(WithThousands, CommaBetweenThousands) {
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0"},         {999, "999"},        {1000, "1,000"},
        {2898, "2,898"},  {123456, "123,456"}, {1234567, "1,234,567"},
        {-4321, "-4,321"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(WithThousands(value), text) << value;
}

}  // namespace
