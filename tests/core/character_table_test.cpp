/*
 * Checks how the 26 character records travel between a ROM image and a TCharacters table. A test
 * builds an image, reads it with ReadCharacters or starts from a ready table, may edit a record,
 * and writes with WriteCharacters. When an edit changes a record's length, RelocateCharacters has
 * to run before the write so that the records behind it shift by the same amount. CheckWriteBack
 * tells whether a table would survive being written and read again, answering nullopt or the
 * reason it would not. Damaged and cut-off images are read too, to fix what the reader gives for
 * bytes beyond the end.
 */
#include "model/character_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "case_names.h"
#include "model/rom_layout.h"
#include "rom/bitstream.h"
#include "sample/sample_rom.h"

namespace {

using TBytes = std::vector<uint8_t>;

TBitStream StreamOf(TBytes Bytes) {
    TBitStream s;
    s.Assign(std::move(Bytes));
    return s;
}

// Reads one pointer table entry, low byte first, straight from the image, so that the tests don't
// depend on the reader they check. The caller must keep Offset + 1 inside the image.
uint16_t EntryAt(const TBitStream& Rom, int64_t Offset) {
    return static_cast<uint16_t>(Rom.Bytes()[static_cast<size_t>(Offset)] |
                                 Rom.Bytes()[static_cast<size_t>(Offset) + 1] << 8);
}

// A character with P vertices and the given polygons' corner counts (corners name vertex 0).
TCharacter Record(int P, std::vector<int> Corners, uint8_t Tag = 0) {
    TCharacter c;
    c.PointsCount = static_cast<uint8_t>(P);
    // Tag shifts the X values and also goes into the parameters, numbers and Unk1, so records made
    // with different tags differ in content even when their shapes agree.
    for (int i = 0; i < P; ++i)
        c.Points.push_back({static_cast<int8_t>(i + Tag), static_cast<int8_t>(-i)});
    c.PolygonsCount = static_cast<uint8_t>(Corners.size());
    for (size_t k = 0; k < Corners.size(); ++k) {
        TPolygon g;
        g.PointsCount = static_cast<uint8_t>(Corners[k]);
        g.Points.assign(static_cast<size_t>(Corners[k]), 0);
        g.Parameters.assign(static_cast<size_t>(Corners[k]), static_cast<uint8_t>(0x10 + Tag));
        c.Polygons.push_back(g);
        c.PolygonsNumbers.push_back({Tag, static_cast<uint8_t>(k), 1, 2, 3, 4, 5, 6});
    }
    c.Unk1 = {Tag, 0x55, 0xAA};
    return c;
}

class RoundTripTest : public ::testing::TestWithParam<bool> {};

// Reading and writing back without an edit must reproduce the image byte for byte, the parts
// outside the character records included, and must not change its length.
TEST_P(RoundTripTest, ReadThenWriteLeavesEveryByte) {
    const bool header = GetParam();
    const TBytes image = BuildSampleRom({1 << 20, header, 11});
    TBitStream rom = StreamOf(image);
    TCharacters table{};
    ReadCharacters(rom, header, table);
    WriteCharacters(rom, header, table);
    EXPECT_EQ(rom.Size(), static_cast<int64_t>(image.size()));
    EXPECT_TRUE(rom.Bytes() == image);
}

TEST_P(RoundTripTest, PointerTableAtItsOffset) {
    const bool header = GetParam();
    // A copier header puts 0x200 bytes in front of the image, which moves both the pointer table
    // and the bank base by that much.
    const int64_t table = header ? 0x476AE : 0x474AE;
    const int32_t bankBase = header ? 0x38200 : 0x38000;
    TBitStream rom = StreamOf(BuildSampleRom({1 << 20, header, 2}));
    TCharacters t{};
    ReadCharacters(rom, header, t);
    // An address is the entry plus the bank base: without a header, 0xF4E2 + 0x38000 = 0x474E2.
    for (int i = 0; i < CharacterCount; ++i)
        EXPECT_EQ(t[i].Address, EntryAt(rom, table + 2 * i) + bankBase) << i;

    // Writing puts each entry there as Address minus the bank base, modulo 0x10000.
    t[3].Address = bankBase + 0xF900;
    // Lies 0x10123 above the bank base, more than two bytes can hold, so the entry keeps 0x0123.
    // Reading it back would give a different address.
    t[4].Address = bankBase + 0x10000 + 0x0123;
    WriteCharacters(rom, header, t);
    // Entries are two bytes long, so entry 3 is at offset 6 and entry 4 at offset 8.
    EXPECT_EQ(EntryAt(rom, table + 6), 0xF900);
    EXPECT_EQ(EntryAt(rom, table + 8), 0x0123);
}

INSTANTIATE_TEST_SUITE_P(CopierHeader, RoundTripTest, ::testing::Bool(), HeaderName);

TEST(ReadCharacters, SetsIndicesAndKeepsPolygonNames) {
    TBitStream rom = StreamOf(BuildSampleRom());
    TCharacters t{};
    // A table read before: stale indices, a name the reader must not touch.
    t[0].Polygons.resize(2);
    t[0].Polygons[0].Name = "kept";
    t[0].Polygons[1].CharacterIndex = 17;
    t[0].Polygons[1].PolygonIndex = 17;
    // The reader reuses the Polygons already in the table. It has to set both indices anew but
    // leave Name alone, which is not stored in the image and would otherwise be lost on a reread.
    ReadCharacters(rom, false, t);
    EXPECT_EQ(t[0].Polygons[0].Name, "kept");
    for (int i = 0; i < CharacterCount; ++i) {
        ASSERT_EQ(t[i].Polygons.size(), t[i].PolygonsCount);
        for (int k = 0; k < t[i].PolygonsCount; ++k) {
            EXPECT_EQ(t[i].Polygons[k].CharacterIndex, i);
            EXPECT_EQ(t[i].Polygons[k].PolygonIndex, k);
        }
    }
}

TEST(ReadCharacters, OverwritesEveryFieldOfAReusedTable) {
    TBitStream rom = StreamOf(BuildSampleRom());
    TCharacters t{};
    for (auto& c : t)
        c = Record(40, {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7}, 0x33);
    ReadCharacters(rom, false, t);
    EXPECT_TRUE(SameTable(t, SampleCharacters(false)));
    for (const auto& c : t) {
        EXPECT_EQ(c.Points.size(), c.PointsCount);
        EXPECT_EQ(c.PolygonsNumbers.size(), c.PolygonsCount);
    }
}

// Three records back to back at 0x474E2, 0x47500 and 0x47580; the rest behind them.
TCharacters BackToBack() {
    // Sizes follow 5 + 2 per vertex + 9 per polygon + 2 per corner. Record 1 is 5 + 72 + 27 + 24 =
    // 128 = 0x80 bytes, which leads from 0x47500 to 0x47580.
    TCharacters t{};
    t[0] = Record(5, {3}, 1);  // 5 + 10 + 9 + 6 = 30 bytes
    t[1] = Record(36, {4, 4, 4}, 2);
    t[2] = Record(5, {3, 3}, 3);
    // The first byte behind the pointer table: 0x474AE plus 26 entries of two bytes.
    int32_t at = 0x474E2;
    for (int i = 0; i < CharacterCount; ++i) {
        if (i >= 3)
            t[i] = Record(i % 4, {}, static_cast<uint8_t>(i));
        // Has to follow the assignment of the record, which replaces the whole character, its
        // address included. The next address then comes from the finished record's size.
        t[i].Address = at;
        at += t[i].Size();
    }
    return t;
}

TEST(Relocation, FirstOfThreeBackToBackRecordsGrowsByFour) {
    TCharacters t = BackToBack();
    // These assertions guard the layout the rest of the test relies on; if Record changed, the
    // test stops here and not at some misleading address further down.
    ASSERT_EQ(t[0].Size(), 0x1E);
    ASSERT_EQ(t[1].Size(), 0x80);
    ASSERT_EQ(t[1].Address, 0x47500);
    ASSERT_EQ(t[2].Address, 0x47580);
    TBitStream rom = StreamOf(BuildRomWithCharacters(t));
    const TBytes before = rom.Bytes();
    {
        TCharacters read{};
        ReadCharacters(rom, false, read);
        ASSERT_TRUE(SameTable(read, t));
    }

    // Two more vertices: 4 bytes longer.
    const int32_t oldSize = t[0].Size();
    t[0].Points.push_back({10, 10});
    t[0].Points.push_back({20, 20});
    // The count must be raised along with the array, since Size goes by the count and delta would
    // otherwise be 0.
    t[0].PointsCount += 2;
    const int32_t delta = t[0].Size() - oldSize;
    ASSERT_EQ(delta, 4);
    // Taken before the relocation, while the addresses are still the old ones. Character 25 has
    // the highest address, so this is the end of the whole block.
    const int32_t oldLast = t[25].Address + t[25].Size();
    // Only addresses are changed here, the image is not touched. Character 0 stays where it is and
    // the characters behind it move up by 4.
    RelocateCharacters(t, 0, delta);
    EXPECT_EQ(t[0].Address, 0x474E2);
    EXPECT_EQ(t[1].Address, 0x47504);
    EXPECT_EQ(t[2].Address, 0x47584);
    EXPECT_EQ(t[25].Address + t[25].Size(), oldLast + 4);

    WriteCharacters(rom, false, t);
    // 0x47504 - 0x38000 = 0xF504, the new address in the form the pointer table stores.
    EXPECT_EQ(EntryAt(rom, 0x474AE + 2), 0xF504);
    EXPECT_EQ(EntryAt(rom, 0x474AE + 4), 0xF584);
    EXPECT_EQ(t[0].Address + t[0].Size(), t[1].Address);
    TCharacters read{};
    ReadCharacters(rom, false, read);
    EXPECT_TRUE(SameTable(read, t));
    // Nothing outside the pointer table and the moved records changed.
    for (int64_t i = 0; i < rom.Size(); ++i)
        if (i < 0x474AE || i >= oldLast + 4) {
            ASSERT_EQ(rom.Bytes()[i], before[i]) << i;
        }
}

// Dropping one vertex makes the block two bytes shorter. The writer does not clear the space given
// up, so the last two bytes of the old block keep their values.
TEST(Relocation, ShrinkLeavesTheOldTailInTheImage) {
    TCharacters t = BackToBack();
    TBitStream rom = StreamOf(BuildRomWithCharacters(t));
    const int32_t oldEnd = t[25].Address + t[25].Size();
    const TBytes before = rom.Bytes();
    t[1].Points.pop_back();
    t[1].PointsCount--;
    RelocateCharacters(t, 1, -2);
    EXPECT_EQ(t[0].Address, 0x474E2);
    EXPECT_EQ(t[2].Address, 0x4757E);
    WriteCharacters(rom, false, t);
    EXPECT_EQ(t[25].Address + t[25].Size(), oldEnd - 2);
    EXPECT_EQ(rom.Bytes()[oldEnd - 2], before[oldEnd - 2]);
    EXPECT_EQ(rom.Bytes()[oldEnd - 1], before[oldEnd - 1]);
}

// Relocation goes by address and not by index: character 5 has a higher index than the one that
// changed but shares its address, so it must stay with it. The delta of 7 is applied as given; it
// need not match a real change in size.
TEST(Relocation, OnlyStrictlyHigherAddressesMove) {
    TCharacters t = BackToBack();
    t[5].Address = t[1].Address;  // shares with the record that changes
    t[6].Address = t[0].Address;  // lower
    RelocateCharacters(t, 1, 7);
    EXPECT_EQ(t[1].Address, 0x47500);
    EXPECT_EQ(t[5].Address, 0x47500);
    EXPECT_EQ(t[6].Address, 0x474E2);
    EXPECT_EQ(t[2].Address, 0x47587);
}

TEST(WriteCharacters, SharedAddressLaterCharacterPrevails) {
    TCharacters t = SampleCharacters(false);
    TBitStream rom = StreamOf(BuildSampleRom());
    ASSERT_EQ(t[9].Address, t[11].Address);
    // Characters are written in index order, so character 11 writes over the same bytes after
    // character 9 and this edit is lost.
    t[9].Points[0].X = 99;  // same length: nothing moves
    WriteCharacters(rom, false, t);
    TCharacters read{};
    ReadCharacters(rom, false, read);
    EXPECT_EQ(read[9].Address, read[11].Address);
    EXPECT_EQ(read[9].Points[0].X, t[11].Points[0].X);
    EXPECT_NE(read[9].Points[0].X, 99);
    // The write-back check sees that character 9 would not read back.
    EXPECT_TRUE(CheckWriteBack(rom, false, t).has_value());
}

// The record is 5 + 6 + 9 + 6 = 26 bytes long and starts 6 bytes before the end of the image, so
// the writer has to append 20 bytes. The other characters are empty and share the first place
// behind the pointer table.
TEST(WriteCharacters, RecordPastTheEndGrowsTheImage) {
    TBitStream rom = StreamOf(TBytes(0x48000, 0xEE));
    TCharacters t{};
    for (auto& c : t)
        c.Address = 0x474E2;
    t[25] = Record(3, {3});
    t[25].Address = 0x47FFA;
    WriteCharacters(rom, false, t);
    EXPECT_EQ(rom.Size(), 0x47FFA + t[25].Size());
}

// --- Images a foreign or damaged file could give ---------------------------------------

TEST(ReadCharacters, CountsRunningPastTheEndReadAsZero) {
    // Accepted size: the image ends exactly at the end of bank $08.
    TBytes image(0x48000, 0xEE);
    TCharacters t{};
    for (auto& c : t)
        c.Address = 0x474E2;
    TBitStream rom = StreamOf(BuildRomWithCharacters(t, {0x48000, false, 1}));
    // Last character at 0x47FF8: 100 vertices, of which only 3.5 fit.
    const uint16_t entry = AddressToPointer(0x47FF8, false);
    // Entry 25 is at offset 50 of the table, low byte first. For 0x47FF8 the entry is 0xFFF8.
    rom.ByteStream()[0x474AE + 50] = static_cast<uint8_t>(entry & 0xFF);
    rom.ByteStream()[0x474AE + 51] = static_cast<uint8_t>(entry >> 8);
    // The count of 100 is followed by just seven bytes: three whole vertices and the X of a
    // fourth, whose Y therefore reads as 0.
    const uint8_t tail[] = {100, 1, 2, 3, 4, 5, 6, 7};
    std::copy(std::begin(tail), std::end(tail), rom.ByteStream() + 0x47FF8);
    ASSERT_EQ(CheckRomVersion(rom).Result, TRomVersion::Accepted);

    TCharacters read{};
    for (auto& c : read)
        c = Record(120, {5, 5}, 0x77);  // stale values must not survive
    ReadCharacters(rom, false, read);
    const TCharacter& c = read[25];
    // The count is kept as it stands in the image, and the array gets that length with zeros for
    // what is missing. The polygon count lies beyond the end as well and becomes 0.
    ASSERT_EQ(c.PointsCount, 100);
    ASSERT_EQ(c.Points.size(), 100u);
    EXPECT_EQ(c.Points[0], (TShortPoint{1, 2}));
    EXPECT_EQ(c.Points[2], (TShortPoint{5, 6}));
    EXPECT_EQ(c.Points[3], (TShortPoint{7, 0}));
    for (size_t i = 4; i < c.Points.size(); ++i)
        EXPECT_EQ(c.Points[i], (TShortPoint{0, 0}));
    EXPECT_EQ(c.PolygonsCount, 0);
    EXPECT_TRUE(c.Polygons.empty());
    EXPECT_EQ(c.Unk1, (std::array<uint8_t, 3>{0, 0, 0}));
    // Reading must not lengthen the image, in contrast to writing.
    EXPECT_EQ(rom.Size(), 0x48000);
}

TEST(ReadCharacters, PolygonCountsPastTheEndReadAsZero) {
    TBitStream rom = StreamOf(BuildSampleRom({0x48000, false, 1}));
    // Character 25 at 0x47FFC: no vertices, 200 polygons, the first with 9 corners.
    const uint16_t entry = AddressToPointer(0x47FFC, false);
    rom.ByteStream()[0x474AE + 50] = static_cast<uint8_t>(entry & 0xFF);
    rom.ByteStream()[0x474AE + 51] = static_cast<uint8_t>(entry >> 8);
    // Four bytes are left: no vertices, 200 polygons, 9 corners for the first, and one of those
    // corners. The remaining corners, parameters and polygon counts read as 0, yet the character
    // still gets 200 polygons with their indices.
    const uint8_t tail[] = {0, 200, 9, 6};
    std::copy(std::begin(tail), std::end(tail), rom.ByteStream() + 0x47FFC);
    TCharacters read{};
    ReadCharacters(rom, false, read);
    const TCharacter& c = read[25];
    ASSERT_EQ(c.PolygonsCount, 200);
    ASSERT_EQ(c.Polygons.size(), 200u);
    EXPECT_EQ(c.Polygons[0].PointsCount, 9);
    EXPECT_EQ(c.Polygons[0].Points, (TBytes{6, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(c.Polygons[0].Parameters, TBytes(9, 0));
    EXPECT_EQ(c.Polygons[199].PointsCount, 0);
    EXPECT_EQ(c.Polygons[199].PolygonIndex, 199);
    ASSERT_EQ(c.PolygonsNumbers.size(), 200u);
    EXPECT_EQ(c.PolygonsNumbers[199], (std::array<uint8_t, 8>{}));
    // Its own form is still exactly Size bytes long.
    EXPECT_EQ(static_cast<int32_t>(c.ToArray().size()), c.Size());
}

TEST(ReadCharacters, PointerEntriesOutsideAShortImageReadAsZero) {
    // Shorter than the bank: the file commands refuse it, but the reader itself stays inside.
    TBytes image = BuildSampleRom({1 << 20, false, 1});
    image.resize(0x47600);
    TBitStream rom = StreamOf(image);
    ASSERT_EQ(CheckRomVersion(rom).Result, TRomVersion::TooShort);
    TCharacters read{};
    ReadCharacters(rom, false, read);
    const TCharacters sample = SampleCharacters(false);
    for (int i = 0; i < CharacterCount; ++i) {
        EXPECT_EQ(read[i].Address, sample[i].Address);
        // Three situations arise: a record wholly inside must match the sample, and one starting
        // at or behind the cut must be empty. A record that the cut runs through is not checked
        // further.
        if (sample[i].Address + sample[i].Size() <= 0x47600) {
            EXPECT_TRUE(SameRecord(read[i], sample[i])) << i;
        } else if (sample[i].Address >= 0x47600) {
            EXPECT_EQ(read[i].PointsCount, 0) << i;
            EXPECT_EQ(read[i].PolygonsCount, 0) << i;
        }
    }
}

TEST(ReadCharacters, ImageEndingInsideThePointerTable) {
    // Ends in the middle of entry 1. Entry 0 is complete (0xF4E2), entry 1 has only its low byte
    // 0x10 and reads as 0x0010, and the later ones read as 0, which gives the bare bank base.
    TBytes image(0x474AE + 3, 0);
    image[0x474AE] = 0xE2;
    image[0x474AE + 1] = 0xF4;
    image[0x474AE + 2] = 0x10;
    TCharacters read{};
    for (auto& c : read)
        c = Record(3, {3}, 9);
    // This overload takes a pointer and a length instead of a stream; the reader must go by that
    // length and not by what the addresses suggest.
    ReadCharacters(image.data(), static_cast<int64_t>(image.size()), false, read);
    EXPECT_EQ(read[0].Address, 0x474E2);
    EXPECT_EQ(read[1].Address, 0x38010);
    EXPECT_EQ(read[2].Address, 0x38000);
    for (const auto& c : read) {
        EXPECT_EQ(c.PointsCount, 0);
        EXPECT_EQ(c.PolygonsCount, 0);
    }
}

TEST(ReadCharacters, EmptyImage) {
    TBitStream rom;
    TCharacters read{};
    ReadCharacters(rom, true, read);
    for (const auto& c : read) {
        // With nothing to read, each entry counts as 0, so the address is the bank base, here the
        // one with a copier header. An empty record still takes 5 bytes: two counts and Unk1.
        EXPECT_EQ(c.Address, 0x38200);
        EXPECT_EQ(c.Size(), 5);
    }
}

TEST(ReadCharacters, CornerBytesNamingNoVertexAreKeptAndNameNothing) {
    TCharacters t = SampleCharacters(false);
    // Neither reading nor writing may correct such a byte, or opening and saving a file would
    // alter it. VertexOfCorner is the place where it turns into nullptr.
    t[4].Polygons[0].Points[1] = 0xFE;  // vertex 127 of 11
    TBitStream rom = StreamOf(BuildRomWithCharacters(t));
    TCharacters read{};
    ReadCharacters(rom, false, read);
    EXPECT_EQ(read[4].Polygons[0].Points[1], 0xFE);
    EXPECT_EQ(read[4].VertexOfCorner(0xFE), nullptr);
    WriteCharacters(rom, false, read);
    EXPECT_EQ(rom.Bytes(), BuildRomWithCharacters(t));
}

// --- The write-back check -----------------------------------------------------------------

class WriteBackCheckTest : public ::testing::TestWithParam<bool> {};

TEST_P(WriteBackCheckTest, AcceptsTheSample) {
    const bool header = GetParam();
    TBitStream rom = StreamOf(BuildSampleRom({1 << 20, header, 1}));
    TCharacters t{};
    ReadCharacters(rom, header, t);
    EXPECT_EQ(CheckWriteBack(rom, header, t), std::nullopt);
}

// The region end is exclusive: a record may fill the last byte of the bank. The next test moves it
// one byte further and is refused.
TEST_P(WriteBackCheckTest, RecordEndingExactlyAtTheBankEndIsAccepted) {
    const bool header = GetParam();
    TBitStream rom = StreamOf(BuildSampleRom({1 << 20, header, 1}));
    TCharacters t = SampleCharacters(header);
    t[7].Address = CharacterRegionEnd(header) - t[7].Size();
    EXPECT_EQ(CheckWriteBack(rom, header, t), std::nullopt);
}

TEST_P(WriteBackCheckTest, RefusesARecordPastTheBankEnd) {
    const bool header = GetParam();
    TBitStream rom = StreamOf(BuildSampleRom({1 << 20, header, 1}));
    TCharacters t = SampleCharacters(header);
    t[7].Address = CharacterRegionEnd(header) - t[7].Size() + 1;
    const auto refusal = CheckWriteBack(rom, header, t);
    ASSERT_TRUE(refusal.has_value());
    // The text has to name the offending character, so that the user can tell which one to change.
    EXPECT_NE(refusal->find("character 7"), std::string::npos) << *refusal;
}

TEST_P(WriteBackCheckTest, RefusesARecordOverlappingThePointerTable) {
    const bool header = GetParam();
    TBitStream rom = StreamOf(BuildSampleRom({1 << 20, header, 1}));
    TCharacters t = SampleCharacters(header);
    // The table is 52 bytes long, so offset 51 is its last byte: an overlap of a single byte is
    // enough to refuse.
    t[3].Address = PointerTableOffset(header) + 51;
    EXPECT_TRUE(CheckWriteBack(rom, header, t).has_value());
}

TEST_P(WriteBackCheckTest, RefusesARecordPartlyOverwrittenByALaterOne) {
    const bool header = GetParam();
    TBitStream rom = StreamOf(BuildSampleRom({1 << 20, header, 1}));
    TCharacters t = SampleCharacters(header);
    t[3].Address = t[2].Address + 4;  // inside character 2, which comes earlier: 3 prevails
    const auto refusal = CheckWriteBack(rom, header, t);
    ASSERT_TRUE(refusal.has_value());
    // It is character 2 that gets named, the one whose bytes would be damaged, and not character
    // 3, which was moved onto it.
    EXPECT_NE(refusal->find("character 2"), std::string::npos) << *refusal;
}

TEST_P(WriteBackCheckTest, AcceptsOverlapThatWritesTheSameBytes) {
    const bool header = GetParam();
    TBitStream rom = StreamOf(BuildSampleRom({1 << 20, header, 1}));
    TCharacters t = SampleCharacters(header);
    // Copies the address along with the contents, so both characters write identical bytes to one
    // place and both read back correctly. Sharing alone is no reason to refuse.
    t[20] = t[19];
    EXPECT_EQ(CheckWriteBack(rom, header, t), std::nullopt);
}

TEST_P(WriteBackCheckTest, RefusesARecordOfAnImageShorterThanTheBank) {
    const bool header = GetParam();
    TBytes image = BuildSampleRom({1 << 20, header, 1});
    const TCharacters t = SampleCharacters(header);
    int32_t end = 0;
    // Finds the end of the furthest record. The image is then cut one byte short of it, so one
    // record no longer fits, and afterwards to 100 bytes, which do not even reach the pointer
    // table.
    for (const auto& c : t)
        end = std::max(end, c.Address + c.Size());
    image.resize(static_cast<size_t>(end - 1));
    TBitStream rom = StreamOf(image);
    EXPECT_TRUE(CheckWriteBack(rom, header, t).has_value());
    image.resize(100);
    EXPECT_TRUE(CheckWriteBack(StreamOf(image), header, t).has_value());
}

INSTANTIATE_TEST_SUITE_P(CopierHeader, WriteBackCheckTest, ::testing::Bool(), HeaderName);

}  // namespace
