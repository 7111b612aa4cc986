// Writing a whole table into an image as the editor's edits would: the result is compared with
// the same edits made through an editing session.

#include <gtest/gtest.h>

#include "model/table_import.h"
#include "sample/sample_rom.h"
#include "session_test_support.h"

namespace {

using TBytes = std::vector<uint8_t>;

struct TImportBench {
    TBitStream Rom;
    bool Header;
    TCharacters Table{};

    TImportBench(const TBytes& Image, bool HasCopierHeader) : Header(HasCopierHeader) {
        Rom.Assign(Image);
        ReadCharacters(Rom, Header, Table);
    }
    std::optional<TImportRefusal> Import(const TCharacters& Records) {
        return ImportTable(Rom, Header, Records);
    }
};

class TableImportSample : public ::testing::TestWithParam<bool> {};

TEST_P(TableImportSample, TheImagesOwnTableChangesNoByte) {
    const TBytes image = BuildSampleRom({1 << 20, GetParam(), 3});
    TImportBench b(image, GetParam());
    TCharacters records = b.Table;
    for (auto& c : records)
        c.Address = 0;  // not read
    EXPECT_FALSE(b.Import(records));
    EXPECT_TRUE(b.Rom.Bytes() == image);
}

// Character 3: a vertex moved and a polygon added at view pixel (20, 30); the record grows and
// every record that lies behind it in the image moves.
TEST_P(TableImportSample, EditedRecordsGiveWhatTheSessionsEditsGive) {
    const bool header = GetParam();
    const TBytes image = BuildSampleRom({1 << 20, header, 3});
    TSessionBench s;
    s.Open(image);
    s.Document.SetCurrentCharacter(3);
    ASSERT_TRUE(s.Document.MoveVertex(1, 3, -4));
    s.Interaction.Editor.LastMouseX = 20;
    s.Interaction.Editor.LastMouseY = 30;
    ASSERT_TRUE(s.Interaction.AddPolygonAtPress());
    ASSERT_TRUE(s.View.Messages.empty());

    TImportBench b(image, header);
    TCharacters records = b.Table;
    TCharacter& c = records[3];
    c.Points[1].X = static_cast<int8_t>(c.Points[1].X + 3);
    c.Points[1].Y = static_cast<int8_t>(c.Points[1].Y - 4);
    const uint8_t n = c.PointsCount;
    c.Points.insert(c.Points.end(), 3, TShortPoint{-108, -98});
    c.PointsCount = static_cast<uint8_t>(n + 3);
    TPolygon added;
    added.PointsCount = 3;
    added.Points = {static_cast<uint8_t>(2 * n), static_cast<uint8_t>(2 * n + 2),
                    static_cast<uint8_t>(2 * n + 4)};
    added.Parameters = {0x21, 0x21, 0x21};
    c.Polygons.push_back(added);
    c.PolygonsNumbers.push_back({});
    ++c.PolygonsCount;
    ASSERT_FALSE(b.Import(records));
    EXPECT_TRUE(b.Rom.Bytes() == s.Image());
    EXPECT_TRUE(b.Rom.Bytes() != image);
}

// Characters 9 and 11 share one record in the sample; both get the change, as the editor's
// edit of 9 gives 11 too.
TEST_P(TableImportSample, ASharedRecordChangesForEveryCharacterSharingIt) {
    const bool header = GetParam();
    const TBytes image = BuildSampleRom({1 << 20, header, 3});
    TImportBench b(image, header);
    ASSERT_EQ(b.Table[9].Address, b.Table[11].Address);
    TSessionBench s;
    s.Open(image);
    s.Document.SetCurrentCharacter(9);
    ASSERT_TRUE(s.Document.FlipX());

    TCharacters records = b.Table;
    for (int i : {9, 11})
        for (auto& p : records[i].Points)
            p.X = static_cast<int8_t>(~p.X);
    ASSERT_FALSE(b.Import(records));
    EXPECT_TRUE(b.Rom.Bytes() == s.Image());
}

TEST_P(TableImportSample, SharedRecordsGivenDifferentContentsAreRefused) {
    const bool header = GetParam();
    const TBytes image = BuildSampleRom({1 << 20, header, 3});
    TImportBench b(image, header);
    TCharacters records = b.Table;
    records[11].Unk1[0] ^= 1;
    const auto refusal = b.Import(records);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->Kind, TImportRefusal::InvalidTable);
    EXPECT_EQ(refusal->Message,
              "characters 9 and 11 share one record in the image, but the table gives them "
              "different ones");
    EXPECT_TRUE(b.Rom.Bytes() == image);
}

INSTANTIATE_TEST_SUITE_P(CopierHeader, TableImportSample, ::testing::Bool(), [](const auto& Info) {
    return std::string(Info.param ? "Header" : "NoHeader");
});

// A record that grows past the end of the bank: refused with the edits' own message. The
// triangle's 26 bytes end the bank; one vertex more makes 28, to 0x48000 + 1.
TEST(TableImport, ALayoutPastTheBankIsRefused) {
    TCharacters table = LayOut({SquareWithSpare(), Triangle()}, false);
    table[1].Address = CharacterRegionEnd(false) - table[1].Size();
    const TBytes image = ImageOf(table, false);
    TImportBench b(image, false);
    TCharacters records = b.Table;
    records[1].Unk1 = {1, 2, 3};  // same length: fits
    ASSERT_FALSE(b.Import(records));
    b.Rom.Assign(image);
    records[1].Points.push_back({1, 1});
    records[1].PointsCount = 4;
    const auto refusal = b.Import(records);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->Kind, TImportRefusal::DoesNotFit);
    EXPECT_EQ(refusal->Message.rfind("Edit refused: character 1 would occupy 0x047FE6 to "
                                     "0x048001, outside the character bank's record area",
                                     0),
              0u)
        << refusal->Message;
    EXPECT_TRUE(b.Rom.Bytes() == image);
}

// Shrinking a record pulls the ones behind it forward; the gaps between records stay.
TEST(TableImport, RecordsBehindMoveByTheChangeAndKeepTheirGaps) {
    const TCharacters table = LayOut({SquareWithSpare(), Triangle(), SquareWithSpare()}, false, 3);
    const TBytes image = ImageOf(table, false);
    TImportBench b(image, false);
    TCharacters records = b.Table;
    records[0].Points.pop_back();  // the spare vertex: 2 bytes fewer
    records[0].PointsCount = 4;
    ASSERT_FALSE(b.Import(records));
    TCharacters read{};
    ReadCharacters(b.Rom, false, read);
    EXPECT_EQ(read[0].Address, table[0].Address);
    for (int i = 1; i < CharacterCount; ++i)
        EXPECT_EQ(read[i].Address, table[i].Address - 2) << i;
    EXPECT_EQ(read[0].Size() + 3, read[1].Address - read[0].Address);
    for (int i = 0; i < CharacterCount; ++i)
        EXPECT_EQ(read[i].ToArray(), records[i].ToArray()) << i;
}

}  // namespace
