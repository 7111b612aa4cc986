// polychar dump and import as a round trip, import's refusals, and the conventional command
// line: --help, COMMAND --help, help COMMAND and --version.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli_runner.h"
#include "polychar_version.h"
#include "sample/sample_rom.h"
#include "session_test_support.h"
#include "temp_dir.h"

namespace {

using TBytes = std::vector<uint8_t>;
using TJson = nlohmann::ordered_json;

struct TImportBench {
    TTempDir Dir;
    std::filesystem::path Rom = Dir / "in.smc";
    std::filesystem::path Table = Dir / "table.json";
    std::filesystem::path Out = Dir / "out.smc";
    TBytes Image;

    explicit TImportBench(const TBytes& Bytes) : Image(Bytes) { WriteBytes(Rom, Image); }

    TJson Dump(bool Pretty = false) {
        std::vector<std::string> args = {"dump", Rom.string()};
        if (Pretty)
            args.push_back("--pretty");
        const TCliRun run = RunCli(Dir, args);
        EXPECT_EQ(run.Status, 0) << run.Err;
        return TJson::parse(run.Out);
    }
    TCliRun Import(const std::string& Text) {
        WriteFile(Table, Text);
        return RunCli(Dir, {"import", Rom.string(), Table.string(), "-o", Out.string()});
    }
};

class ImportCliRoundTrip : public ::testing::TestWithParam<std::tuple<bool, bool>> {};

TEST_P(ImportCliRoundTrip, DumpThenImportGivesTheImageBack) {
    const auto [header, pretty] = GetParam();
    TImportBench b(BuildSampleRom({1 << 20, header, 11}));
    std::vector<std::string> args = {"dump", b.Rom.string()};
    if (pretty)
        args.push_back("--pretty");
    const TCliRun dump = RunCli(b.Dir, args);
    ASSERT_EQ(dump.Status, 0) << dump.Err;
    EXPECT_EQ(dump.Out.find('\n') + 1 == dump.Out.size(), !pretty);
    const TCliRun run = b.Import(dump.Out);
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    EXPECT_TRUE(ReadBytes(b.Out) == b.Image);
    EXPECT_TRUE(ReadBytes(b.Rom) == b.Image);
}

INSTANTIATE_TEST_SUITE_P(Forms, ImportCliRoundTrip,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const auto& Info) {
                             return std::string(std::get<0>(Info.param) ? "Header" : "NoHeader") +
                                    (std::get<1>(Info.param) ? "Pretty" : "Compact");
                         });

TEST(ImportCli, PrettyDumpIsTheSameDocument) {
    TImportBench b(BuildSampleRom());
    EXPECT_EQ(b.Dump(true), b.Dump(false));
}

// A vertex moved and a polygon added in the JSON give what the same edits through
// polychar edit give.
TEST(ImportCli, AnEditedTableGivesWhatEditGives) {
    for (bool header : {false, true}) {
        SCOPED_TRACE(header ? "header" : "no header");
        TImportBench b(BuildSampleRom({1 << 20, header, 2}));
        TJson doc = b.Dump();
        TJson& c = doc["characters"][0];
        c["points"][1][0] = c["points"][1][0].get<int>() + 3;
        c["points"][1][1] = c["points"][1][1].get<int>() - 4;
        const int n = static_cast<int>(c["points"].size());
        for (int k = 0; k < 3; ++k)
            c["points"].push_back({20 - 128, 30 - 128});
        c["polygons"].push_back(
            {{"points", {2 * n, 2 * n + 2, 2 * n + 4}}, {"parameters", {33, 33, 33}}});
        c["polygonsNumbers"].push_back({0, 0, 0, 0, 0, 0, 0, 0});
        const TCliRun run = b.Import(doc.dump(2));
        ASSERT_EQ(run.Status, 0) << run.Err;

        const auto edited = b.Dir / "edited.smc";
        WriteFile(b.Dir / "script.txt", "move-vertex 1 3 -4\nadd-polygon 20 30\n");
        const TCliRun edit = RunCli(b.Dir, {"edit", b.Rom.string(), "-o", edited.string(),
                                            (b.Dir / "script.txt").string()});
        ASSERT_EQ(edit.Status, 0) << edit.Err;
        EXPECT_TRUE(ReadBytes(b.Out) == ReadBytes(edited));
        EXPECT_TRUE(ReadBytes(b.Out) != b.Image);
    }
}

// Refusals: the status, the message on standard error, and no file written.
struct TRefusalCase {
    const char* Name;
    int Status;
    std::function<std::string(TImportBench&)> Prepare;  // the table's text
    const char* Message;
};

// ctest and failures name the case, not its bytes.
void PrintTo(const TRefusalCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class ImportCliRefusal : public ::testing::TestWithParam<TRefusalCase> {};

TEST_P(ImportCliRefusal, WritesNothing) {
    const TRefusalCase& c = GetParam();
    TCharacters table = LayOut({SquareWithSpare(), Triangle(), SquareWithSpare()}, false);
    table[2].Address = table[0].Address;  // 0 and 2 share one record
    table[1].Address = CharacterRegionEnd(false) - table[1].Size();
    TImportBench b(ImageOf(table, false));
    const std::string text = c.Prepare(b);
    const TCliRun run = b.Import(text);
    EXPECT_EQ(run.Status, c.Status);
    std::string message = c.Message;
    const size_t at = message.find("TABLE");
    if (at != std::string::npos)
        message.replace(at, 5, b.Table.string());
    EXPECT_EQ(run.Err.substr(0, message.size()), message) << run.Err;
    EXPECT_EQ(run.Out, "");
    EXPECT_FALSE(std::filesystem::exists(b.Out));
    EXPECT_TRUE(ReadBytes(b.Rom) == b.Image);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportCliRefusal,
    ::testing::Values(
        TRefusalCase{"Malformed", 2, [](TImportBench&) { return "{\n  \"characters\": [}"; },
                     "polychar import: TABLE: line 2, column 18: syntax error while parsing "
                     "value - unexpected '}'"},
        TRefusalCase{"OutOfRange", 2,
                     [](TImportBench& B) {
                         TJson doc = B.Dump();
                         doc["characters"][1]["polygons"][0]["parameters"][2] = 256;
                         return doc.dump();
                     },
                     "polychar import: TABLE: characters[1].polygons[0].parameters[2]: 256 is "
                     "not a byte\n"},
        TRefusalCase{"SharedRecordsDiffer", 2,
                     [](TImportBench& B) {
                         TJson doc = B.Dump();
                         doc["characters"][2]["points"][4] = {1, 1};
                         return doc.dump();
                     },
                     "polychar import: characters 0 and 2 share one record in the image, but "
                     "the table gives them different ones\n"},
        TRefusalCase{"PastTheBank", 3,
                     [](TImportBench& B) {
                         TJson doc = B.Dump();
                         doc["characters"][1]["points"].push_back({5, 5});
                         return doc.dump();
                     },
                     "polychar import: Edit refused: character 1 would occupy"},
        TRefusalCase{"UnreadableImage", 1,
                     [](TImportBench& B) {
                         const std::string text = B.Dump().dump();
                         std::filesystem::remove(B.Rom);
                         B.Image.clear();
                         return text;
                     },
                     "polychar: Cannot open file"},
        TRefusalCase{"WrongGame", 1,
                     [](TImportBench& B) {
                         const std::string text = B.Dump().dump();
                         B.Image[0x7FD6] = 0x14;
                         WriteBytes(B.Rom, B.Image);
                         return text;
                     },
                     "Wrong ROM version!\n"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(ImportCli, UnreadableTableIsStatusTwo) {
    TImportBench b(BuildSampleRom());
    const TCliRun run = RunCli(
        b.Dir, {"import", b.Rom.string(), (b.Dir / "none.json").string(), "-o", b.Out.string()});
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find("cannot read the table"), std::string::npos) << run.Err;
    EXPECT_FALSE(std::filesystem::exists(b.Out));
}

TEST(ImportCli, ReadsTheTableFromStandardInputAndMayReplaceTheImage) {
    TImportBench b(BuildSampleRom());
    TJson doc = b.Dump();
    doc["characters"][5]["unk1"] = {9, 8, 7};
    const std::string text = doc.dump();
    const TCliRun run = RunCli(b.Dir, {"import", b.Rom.string(), "-", "-o", b.Rom.string()}, &text);
    ASSERT_EQ(run.Status, 0) << run.Err;
    TBytes expected = b.Image;
    const size_t unk1 = static_cast<size_t>(SampleCharacters(false)[5].Size()) - 3 - 8 * 2;
    const size_t at = static_cast<size_t>(doc["characters"][5]["address"].get<int>()) + unk1;
    expected[at] = 9;
    expected[at + 1] = 8;
    expected[at + 2] = 7;
    EXPECT_TRUE(ReadBytes(b.Rom) == expected);
}

TEST(ImportCli, UsageErrors) {
    TImportBench b(BuildSampleRom());
    const std::string rom = b.Rom.string(), table = b.Table.string(), out = b.Out.string();
    WriteFile(b.Table, b.Dump().dump());
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"import", rom, table},
                                               {"import", rom, "-o", out},
                                               {"import", "-", "-", "-o", out},
                                               {"import", rom, table, table, "-o", out},
                                               {"import", rom, table, "-o", out, "--force"}}) {
        const TCliRun run = RunCli(b.Dir, args);
        EXPECT_EQ(run.Status, 2) << args.size();
        EXPECT_NE(run.Err.find("usage: polychar import ROM TABLE -o OUT\n"), std::string::npos)
            << run.Err;
        EXPECT_FALSE(std::filesystem::exists(b.Out));
    }
}

// --- The conventional command line ------------------------------------------------------

TEST(CliHelp, ProgramHelpOnStandardOutput) {
    TTempDir dir;
    for (const auto& args : std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"help"}}) {
        const TCliRun run = RunCli(dir, args);
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(run.Err, "");
        EXPECT_EQ(run.Out.find("usage: polychar make-sample OUT.smc [--header] [--size BYTES] "
                               "[--seed N]\n"),
                  run.Out.find("usage:"))
            << run.Out;
        for (const char* line :
             {"       polychar info ROM\n", "       polychar dump ROM [--pretty]\n",
              "       polychar edit ROM -o OUT [SCRIPT] [--history] [--backup]\n",
              "       polychar import ROM TABLE -o OUT\n", "       polychar help [COMMAND]\n",
              "       polychar --help | --version\n"})
            EXPECT_NE(run.Out.find(line), std::string::npos) << line;
        EXPECT_LT(run.Out.find("usage:"), std::string::npos) << run.Out;
    }
}

class CliCommandHelp : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(CliCommandHelp, SameTextEitherWay) {
    const auto [command, usage] = GetParam();
    TTempDir dir;
    const TCliRun asOption = RunCli(dir, {command, "--help"});
    const TCliRun asCommand = RunCli(dir, {"help", command});
    EXPECT_EQ(asOption.Status, 0);
    EXPECT_EQ(asCommand.Status, 0);
    EXPECT_EQ(asOption.Err, "");
    EXPECT_EQ(asOption.Out, asCommand.Out);
    EXPECT_NE(asOption.Out.find(std::string("usage: polychar ") + usage + "\n"), std::string::npos)
        << asOption.Out;
    EXPECT_EQ(
        asOption.Out.find("usage: polychar make-sample"),
        std::string(command) == "make-sample" ? asOption.Out.find("usage:") : std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CliCommandHelp,
    ::testing::Values(std::pair{"make-sample",
                                "make-sample OUT.smc [--header] [--size BYTES] "
                                "[--seed N]"},
                      std::pair{"info", "info ROM"}, std::pair{"dump", "dump ROM [--pretty]"},
                      std::pair{"edit", "edit ROM -o OUT [SCRIPT] [--history] [--backup]"},
                      std::pair{"import", "import ROM TABLE -o OUT"}),
    [](const auto& Info) {
        std::string name = Info.param.first;
        name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
        return name;
    });

TEST(CliHelp, HelpOfAnUnknownCommandIsAUsageError) {
    TTempDir dir;
    const TCliRun run = RunCli(dir, {"help", "frobnicate"});
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_NE(run.Err.find("unknown command 'frobnicate'"), std::string::npos) << run.Err;
}

TEST(CliVersion, PrintsTheProjectVersion) {
    TTempDir dir;
    const TCliRun run = RunCli(dir, {"--version"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, std::string(POLYCHAR_VERSION) + "\n");
    EXPECT_EQ(run.Err, "");
    EXPECT_NE(std::string(POLYCHAR_VERSION).find('.'), std::string::npos);
}

TEST(CliUsage, UnknownCommandNamesIt) {
    TTempDir dir;
    const TCliRun run = RunCli(dir, {"frobnicate", "x"});
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(
        run.Err.rfind("polychar: unknown command 'frobnicate'\nusage: polychar make-sample", 0), 0u)
        << run.Err;
}

}  // namespace
