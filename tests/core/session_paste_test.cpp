// Paste Character: another figure into the current character's record, as one edit written
// back like every other (records behind moved, pointer table rewritten, shared records
// following), refused without a trace when it does not fit.

#include <gtest/gtest.h>

#include <algorithm>

#include "model/history_labels.h"
#include "sample/sample_figures.h"
#include "session_test_support.h"

namespace {

// The bytes of the image outside the character region.
std::vector<uint8_t> OutsideRegion(const std::vector<uint8_t>& Image, bool Header) {
    std::vector<uint8_t> rest = Image;
    const auto at = rest.begin() + PointerTableOffset(Header);
    rest.erase(at, at + RomLayout::CharacterRegionSize);
    return rest;
}

struct TPasteCase {
    bool Header;
    int Gap;
};

void PrintTo(const TPasteCase& Case, std::ostream* Out) {
    *Out << (Case.Header ? "Header" : "NoHeader") << "Gap" << Case.Gap;
}

class PasteCharacterTest : public ::testing::TestWithParam<TPasteCase> {};

TEST_P(PasteCharacterTest, ReplacesTheFigureAndMovesTheRecordsBehind) {
    const auto [header, gap] = GetParam();
    // A triangle is 26 bytes, the square with its spare vertex 32: the records behind move 6.
    const TCharacters table = LayOut({Triangle(), SquareWithSpare(), Triangle()}, header, gap);
    TSessionBench b;
    b.Open(table, header);
    const std::vector<uint8_t> opened = b.Image();

    ASSERT_TRUE(b.Document.PasteCharacter(table[1]));

    TCharacters read{};
    ReadCharacters(b.Document.Rom(), header, read);
    const TCharacters expected =
        LayOut({SquareWithSpare(), SquareWithSpare(), Triangle()}, header, gap);
    EXPECT_TRUE(SameTable(read, expected));
    EXPECT_EQ(read[2].Address, table[2].Address + 6);
    EXPECT_TRUE(b.ImageReadsAsTable());
    EXPECT_EQ(OutsideRegion(b.Image(), header), OutsideRegion(opened, header));
    EXPECT_EQ(b.Document.History().Entries(), (std::vector<THistoryEntry>{{"Paste Character", 0}}));
    EXPECT_EQ(b.Interaction.Markers().size(), 5u);
    EXPECT_EQ(b.View.Log, (std::vector<std::string>{"show 0:written"}));

    // An edit after it, a save, and undo back to the opened image.
    ASSERT_TRUE(b.Document.FlipX());
    b.Document.MarkSaved("saved.smc");
    EXPECT_FALSE(b.Document.IsModified());
    b.Document.Undo();
    b.Document.Undo();
    EXPECT_EQ(b.Image(), opened);
    EXPECT_TRUE(b.ImageReadsAsTable());
}

INSTANTIATE_TEST_SUITE_P(Layouts, PasteCharacterTest,
                         ::testing::Values(TPasteCase{false, 0}, TPasteCase{false, 3},
                                           TPasteCase{true, 0}, TPasteCase{true, 7}),
                         [](const auto& Info) {
                             std::ostringstream name;
                             PrintTo(Info.param, &name);
                             return name.str();
                         });

TEST(PasteCharacter, HistoryNamesTheCharacterPastedInto) {
    TSessionBench b;
    b.Open(BuildSampleRom({0x80000, false, 3}));
    b.Document.SetCurrentCharacter(0x0C);
    const TCharacter figure = b.Document.Characters()[3];
    ASSERT_TRUE(b.Document.PasteCharacter(figure));
    ASSERT_EQ(b.Document.History().Entries().size(), 1u);
    EXPECT_EQ(HistoryEntryText(b.Document.History().Entries()[0]),
              "Paste Character, Character 0x0C");
    EXPECT_EQ(b.Document.Current().ToArray(), figure.ToArray());
    EXPECT_EQ(b.Document.Current().Polygons[0].CharacterIndex, 0x0C);
    EXPECT_EQ(b.HistoryCount(), 1);
}

TEST(PasteCharacter, IntoASharedRecordGivesBothTheFigure) {
    TSessionBench b;
    b.Open(BuildSampleRom({0x80000, false, 3}));
    const TCharacters before = b.Document.Characters();
    ASSERT_EQ(before[SampleSharedCharacter].Address, before[SampleSharedWith].Address);
    b.Document.SetCurrentCharacter(SampleSharedCharacter);
    const TCharacter figure = before[3];
    ASSERT_TRUE(b.Document.PasteCharacter(figure));

    const TCharacters& after = b.Document.Characters();
    EXPECT_EQ(after[SampleSharedCharacter].Address, after[SampleSharedWith].Address);
    EXPECT_EQ(after[SampleSharedWith].ToArray(), figure.ToArray());
    EXPECT_EQ(after[SampleSharedCharacter].ToArray(), figure.ToArray());
    EXPECT_EQ(after[SampleSharedWith].Polygons[0].CharacterIndex, SampleSharedWith);
    EXPECT_TRUE(b.ImageReadsAsTable());
    // The record is stored once: the records behind it moved by one change of length.
    const int32_t delta = figure.Size() - before[SampleSharedWith].Size();
    for (int i = 0; i < CharacterCount; ++i) {
        if (before[i].Address > before[SampleSharedWith].Address) {
            EXPECT_EQ(after[i].Address, before[i].Address + delta) << i;
        }
    }
}

TEST(PasteCharacter, ThatDoesNotFitChangesNothing) {
    for (bool header : {false, true}) {
        // Character 1 ends exactly at the end of the bank; a larger character 0 would push it
        // out.
        TCharacters table = LayOut({Triangle(), SquareWithSpare()}, header);
        table[1].Address = CharacterRegionEnd(header) - table[1].Size();
        TSessionBench b;
        b.Open(table, header);
        const auto image = b.Image();
        const TCharacters before = b.Document.Characters();

        EXPECT_FALSE(b.Document.PasteCharacter(table[1]));

        ASSERT_EQ(b.View.Messages.size(), 1u);
        EXPECT_EQ(b.View.Messages[0].rfind("Edit refused", 0), 0u) << b.View.Messages[0];
        EXPECT_EQ(b.Image(), image);
        EXPECT_TRUE(SameTable(b.Document.Characters(), before));
        EXPECT_EQ(b.HistoryCount(), 0);
        EXPECT_TRUE(b.Document.History().Entries().empty());
        EXPECT_FALSE(b.Document.IsModified());
        // The same figure fits where it is no larger.
        b.Document.SetCurrentCharacter(1);
        EXPECT_TRUE(b.Document.PasteCharacter(table[0]));
    }
}

TEST(PasteCharacter, TakesARecordAsItStands) {
    // Two corners, one naming vertex 100 of three: nothing an edit could make, but a record.
    TCharacter figure = CharacterFromCornerBytes({{1, 2}, {3, 4}, {5, 6}}, {{0, 200}}, 0x35);
    TSessionBench b;
    b.Open(LayOut({Triangle(), SquareWithSpare()}, false));
    ASSERT_TRUE(b.Document.PasteCharacter(figure));
    const TCharacter& c = b.Document.Current();
    const std::vector<uint8_t> record(b.Image().begin() + c.Address,
                                      b.Image().begin() + c.Address + c.Size());
    EXPECT_EQ(record, figure.ToArray());
    EXPECT_EQ(b.Interaction.Markers().size(), 3u);
    EXPECT_TRUE(b.ImageReadsAsTable());
}

TEST(PasteCharacter, WithoutAnImageDoesNothing) {
    TSessionBench b;
    EXPECT_TRUE(b.Document.PasteCharacter(Triangle()));
    EXPECT_FALSE(b.Document.HasImage());
    EXPECT_TRUE(b.View.Log.empty());
}

}  // namespace
