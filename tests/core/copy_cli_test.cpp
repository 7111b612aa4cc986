// polychar copy: one character's figure into another slot, of the same image or from another,
// checked against the second way to the same bytes (dump, the figure moved in the JSON,
// import), and its refusals.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "cli_runner.h"
#include "sample/sample_rom.h"
#include "session_test_support.h"
#include "temp_dir.h"

namespace {

using TBytes = std::vector<uint8_t>;
using TJson = nlohmann::ordered_json;

// Runs the program in a temporary directory and builds the bytes a copy is held against. Dir has
// to stay the first member, because the three paths are initialised from it in declaration order.
// No path names an existing file until a test writes it, so a missing Out shows that nothing was
// written.
struct TCopyBench {
    TTempDir Dir;
    std::filesystem::path Rom = Dir / "in.smc";
    std::filesystem::path Other = Dir / "other.smc";
    std::filesystem::path Out = Dir / "out.smc";

    TJson Dump(const std::filesystem::path& Image) {
        const TCliRun run = RunCli(Dir, {"dump", Image.string()});
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        // If the output is not JSON, parse throws and that fails the test too.
        EXPECT_EQ(run.Status, 0) << run.Err;
        return TJson::parse(run.Out);
    }
    // The image import makes of Rom with character To given the figure of From in Source.
    TBytes ImportedWith(const std::filesystem::path& Source, int From, int To) {
        TJson table = Dump(Rom);
        const TJson figure = Dump(Source)["characters"][static_cast<size_t>(From)];
        // Only these four keys move. Whatever else the entry of To holds stays as Rom's dump gave
        // it.
        for (const char* key : {"points", "polygons", "unk1", "polygonsNumbers"})
            table["characters"][static_cast<size_t>(To)][key] = figure[key];
        WriteFile(Dir / "t.json", table.dump());
        const auto path = Dir / "imported.smc";
        // Import writes to a file of its own, so Rom stays unchanged for the caller's later
        // comparison.
        const TCliRun run =
            RunCli(Dir, {"import", Rom.string(), (Dir / "t.json").string(), "-o", path.string()});
        EXPECT_EQ(run.Status, 0) << run.Err;
        return ReadBytes(path);
    }
};

struct TCopyCase {
    const char* Name;
    // Header is for the image copied into, OtherHeader for the second image. That one is written
    // in every case but reaches the program only when FromOther adds --from.
    bool Header, OtherHeader, FromOther;
    int From, To;
};

void PrintTo(const TCopyCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class CopyCliTest : public ::testing::TestWithParam<TCopyCase> {};

TEST_P(CopyCliTest, WritesWhatImportOfTheMovedFigureWrites) {
    const TCopyCase& c = GetParam();
    TCopyBench b;
    WriteBytes(b.Rom, BuildSampleRom({1 << 20, c.Header, 3}));
    // Another image: the sample's figures in reverse order, with or without a header.
    TCharacters other = SampleCharacters(c.OtherHeader);
    // Index i now holds the sample's figure 25 - i, so OtherImage5To0 brings the sample's figure
    // 20, not its figure 5.
    std::reverse(other.begin(), other.end());
    int32_t at = PointerTableOffset(c.OtherHeader) + RomLayout::PointerTableSize;
    // The reversed records still carry their old addresses, so each gets a new one, packed behind
    // the pointer table with a gap of one byte. Without a header the first lands at 0x474AE + 52 =
    // 0x474E2.
    for (TCharacter& ch : other) {
        ch.Address = at;
        at += ch.Size() + 1;
    }
    WriteBytes(b.Other, BuildRomWithCharacters(other, {1 << 20, c.OtherHeader, 9}));
    const TBytes before = ReadBytes(b.Rom);

    std::vector<std::string> args = {
        "copy", b.Rom.string(), std::to_string(c.From), std::to_string(c.To), "-o", b.Out.string()};
    if (c.FromOther) {
        args.push_back("--from");
        args.push_back(b.Other.string());
    }
    const TCliRun run = RunCli(b.Dir, args);
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Out, "");
    const TBytes copied = ReadBytes(b.Out);
    EXPECT_TRUE(copied == b.ImportedWith(c.FromOther ? b.Other : b.Rom, c.From, c.To));
    // Without this, a copy and an import that both left the image alone would pass the comparison
    // above.
    EXPECT_TRUE(copied != before);
    EXPECT_TRUE(ReadBytes(b.Rom) == before);
}

// The cases mix headers on both sides and reach both end slots, 0 and 25. Each Name becomes part
// of a test name, so it must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CopyCliTest,
    ::testing::Values(TCopyCase{"SameImage3To12", false, false, false, 3, 12},
                      TCopyCase{"SameImageHeader25To0", true, true, false, 25, 0},
                      TCopyCase{"OtherImage5To0", false, false, true, 5, 0},
                      TCopyCase{"HeaderedOtherIntoPlain7To20", false, true, true, 7, 20},
                      TCopyCase{"PlainOtherIntoHeadered1To25", true, false, true, 1, 25}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(CopyCli, TakesADamagedFigureAsItStands) {
    TCopyBench b;
    WriteBytes(b.Rom, BuildSampleRom({1 << 20, false, 3}));
    // Character 2 of the other image: a polygon of two corners, one naming vertex 100.
    TCharacters other =
        LayOut({Triangle(), Triangle(),
                CharacterFromCornerBytes({{1, 2}, {3, 4}, {5, 6}}, {{0, 200}}, 0x35)},
               false, 2);
    WriteBytes(b.Other, BuildRomWithCharacters(other, {1 << 20, false, 9}));
    // A corner byte is twice the vertex number, so 200 names vertex 100 while the figure has only
    // vertices 0 to 2. The copy must still succeed.
    const TCliRun run = RunCli(b.Dir, {"copy", b.Rom.string(), "2", "4", "-o", b.Out.string(),
                                       "--from", b.Other.string()});
    ASSERT_EQ(run.Status, 0) << run.Err;
    TBitStream out;
    out.Assign(ReadBytes(b.Out));
    TCharacters read{};
    ReadCharacters(out, false, read);
    // Slot 4 is compared with the record built above, so the bad corner has to come through
    // unchanged.
    EXPECT_EQ(read[4].ToArray(), other[2].ToArray());
}

// Error is a piece of the expected message, not all of it. Args may also hold NONE, a path where
// no file is created.
struct TRefusalCase {
    const char* Name;
    std::vector<std::string> Args;  // ROM, OTHER and OUT stand for the bench's files
    int Status;
    const char* Error;
};

void PrintTo(const TRefusalCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class CopyCliRefusal : public ::testing::TestWithParam<TRefusalCase> {};

TEST_P(CopyCliRefusal, WritesNothing) {
    const TRefusalCase& c = GetParam();
    TCopyBench b;
    // Character 1 ends exactly at the end of the bank; character 0 cannot grow.
    TCharacters full = LayOut({Triangle(), SquareWithSpare()}, false);
    // DoesNotFit copies the larger square into slot 0, which would push character 1 past this end.
    full[1].Address = CharacterRegionEnd(false) - full[1].Size();
    WriteBytes(b.Rom, ImageOf(full, false));
    TBytes wrong = BuildSampleRom({1 << 20, false, 4});
    // Only OTHER is spoiled. ROM stays acceptable, so the refusal in OtherWrongGame has to come
    // from the --from image.
    wrong[RomLayout::MapModeOffset] = 0;
    WriteBytes(b.Other, wrong);
    std::vector<std::string> args;
    // A placeholder counts only as a whole argument; anything else, such as a lone dash, is passed
    // on as written.
    for (const std::string& a : c.Args)
        args.push_back(a == "ROM"     ? b.Rom.string()
                       : a == "OTHER" ? b.Other.string()
                       : a == "OUT"   ? b.Out.string()
                       : a == "NONE"  ? (b.Dir / "none.smc").string()
                                      : a);
    const TBytes before = ReadBytes(b.Rom);
    const TCliRun run = RunCli(b.Dir, args);
    EXPECT_EQ(run.Status, c.Status) << run.Err;
    EXPECT_NE(run.Err.find(c.Error), std::string::npos) << run.Err;
    EXPECT_FALSE(std::filesystem::exists(b.Out));
    EXPECT_TRUE(ReadBytes(b.Rom) == before);
}

// Status 2 marks a bad command line, 1 an image that is missing or refused, and 3 a copy that does
// not fit. 26 is the first number past the last slot.
INSTANTIATE_TEST_SUITE_P(
    Cases, CopyCliRefusal,
    ::testing::Values(
        TRefusalCase{"FromPast25", {"copy", "ROM", "26", "0", "-o", "OUT"}, 2, "usage:"},
        TRefusalCase{"ToNegative", {"copy", "ROM", "0", "-1", "-o", "OUT"}, 2, "usage:"},
        TRefusalCase{"FromHex", {"copy", "ROM", "0x03", "0", "-o", "OUT"}, 2, "usage:"},
        TRefusalCase{"ToWithSign", {"copy", "ROM", "1", "+2", "-o", "OUT"}, 2, "usage:"},
        TRefusalCase{"NoOut", {"copy", "ROM", "1", "2"}, 2, "usage:"},
        TRefusalCase{"BothFromStandardInput",
                     {"copy", "-", "1", "2", "-o", "OUT", "--from", "-"},
                     2,
                     "standard input"},
        TRefusalCase{"RomMissing", {"copy", "NONE", "1", "0", "-o", "OUT"}, 1, "none.smc"},
        TRefusalCase{"OtherMissing",
                     {"copy", "ROM", "1", "0", "-o", "OUT", "--from", "NONE"},
                     1,
                     "none.smc"},
        TRefusalCase{"OtherWrongGame",
                     {"copy", "ROM", "1", "0", "-o", "OUT", "--from", "OTHER"},
                     1,
                     "Wrong ROM version!"},
        TRefusalCase{"DoesNotFit",
                     {"copy", "ROM", "1", "0", "-o", "OUT"},
                     3,
                     "polychar copy: Edit refused: character 1 would occupy"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
