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

// A temporary directory holding one image file, plus the steps the tests repeat on it: the
// constructor writes the image, Dump reads it as JSON, and Import writes a table and runs polychar
// on both. Dir has to stay the first member, because the three paths are built from it and members
// are initialised in order of declaration.
struct TImportBench {
    TTempDir Dir;
    std::filesystem::path Rom = Dir / "in.smc";
    std::filesystem::path Table = Dir / "table.json";
    std::filesystem::path Out = Dir / "out.smc";
    // The bytes as first written to Rom, kept in memory so that a test can tell whether a run
    // changed the file. A test that alters Rom on purpose has to alter this too.
    TBytes Image;

    explicit TImportBench(const TBytes& Bytes) : Image(Bytes) { WriteBytes(Rom, Image); }

    // Runs polychar dump and parses what it prints. The status is checked with EXPECT because
    // ASSERT can only return from a void function, so after a failed dump the parse still runs and
    // may throw. TJson keeps the fields in the order printed.
    TJson Dump(bool Pretty = false) {
        std::vector<std::string> args = {"dump", Rom.string()};
        if (Pretty)
            args.push_back("--pretty");
        const TCliRun run = RunCli(Dir, args);
        EXPECT_EQ(run.Status, 0) << run.Err;
        return TJson::parse(run.Out);
    }
    // Overwrites Table on each call and leaves Out alone beforehand, so after a second call Out
    // may still be the file an earlier import wrote.
    TCliRun Import(const std::string& Text) {
        WriteFile(Table, Text);
        return RunCli(Dir, {"import", Rom.string(), Table.string(), "-o", Out.string()});
    }
};

// The first flag asks for an image with a header, the second for a --pretty dump.
class ImportCliRoundTrip : public ::testing::TestWithParam<std::tuple<bool, bool>> {};

TEST_P(ImportCliRoundTrip, DumpThenImportGivesTheImageBack) {
    const auto [header, pretty] = GetParam();
    TImportBench b(BuildSampleRom({1 << 20, header, 11}));
    std::vector<std::string> args = {"dump", b.Rom.string()};
    if (pretty)
        args.push_back("--pretty");
    // Runs dump directly rather than through Dump, since the exact text printed is needed, both
    // for the check on line breaks and as the table to import.
    const TCliRun dump = RunCli(b.Dir, args);
    ASSERT_EQ(dump.Status, 0) << dump.Err;
    // A compact dump has its first line break as its very last byte; a pretty one has an earlier
    // one. With no line break at all, find gives npos and adding 1 wraps to 0, which differs from
    // the size of any text that isn't empty.
    EXPECT_EQ(dump.Out.find('\n') + 1 == dump.Out.size(), !pretty);
    const TCliRun run = b.Import(dump.Out);
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    EXPECT_TRUE(ReadBytes(b.Out) == b.Image);
    // The output went to another path, so the source image must be untouched.
    EXPECT_TRUE(ReadBytes(b.Rom) == b.Image);
}

INSTANTIATE_TEST_SUITE_P(Forms, ImportCliRoundTrip,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const auto& Info) {
                             // The name is built from both flags, for example HeaderCompact, so
                             // that the four combinations stay distinct. googletest requires
                             // unique names within a suite. The first part is made a std::string
                             // because two character pointers can't be added.
                             return std::string(std::get<0>(Info.param) ? "Header" : "NoHeader") +
                                    (std::get<1>(Info.param) ? "Pretty" : "Compact");
                         });

TEST(ImportCli, PrettyDumpIsTheSameDocument) {
    TImportBench b(BuildSampleRom());
    // The comparison is of parsed values, so white space doesn't count, but ordered_json compares
    // objects as sequences and the fields must also come in the same order.
    EXPECT_EQ(b.Dump(true), b.Dump(false));
}

// A vertex moved and a polygon added in the JSON give what the same edits through
// polychar edit give.
TEST(ImportCli, AnEditedTableGivesWhatEditGives) {
    // Both layouts are tried because a header shifts the place of every record in the file.
    for (bool header : {false, true}) {
        SCOPED_TRACE(header ? "header" : "no header");
        TImportBench b(BuildSampleRom({1 << 20, header, 2}));
        TJson doc = b.Dump();
        // A reference into doc, so the changes below land in the document that is imported.
        TJson& c = doc["characters"][0];
        c["points"][1][0] = c["points"][1][0].get<int>() + 3;
        c["points"][1][1] = c["points"][1][1].get<int>() - 4;
        // Counted before the three new vertices are added, so n is the index of the first of them.
        const int n = static_cast<int>(c["points"].size());
        for (int k = 0; k < 3; ++k)
            c["points"].push_back({20 - 128, 30 - 128});
        // A corner is stored as twice the index of its vertex. With n = 3 the new vertices are 3,
        // 4 and 5 and the corners are 6, 8 and 10.
        c["polygons"].push_back(
            {{"points", {2 * n, 2 * n + 2, 2 * n + 4}}, {"parameters", {33, 33, 33}}});
        // Each polygon has a row of eight numbers in this parallel list, so a new polygon needs a
        // new row.
        c["polygonsNumbers"].push_back({0, 0, 0, 0, 0, 0, 0, 0});
        const TCliRun run = b.Import(doc.dump(2));
        ASSERT_EQ(run.Status, 0) << run.Err;

        const auto edited = b.Dir / "edited.smc";
        // The script names no character, so it works on the one edit starts with, which has to be
        // character 0 for the files to match. Its add-polygon takes coordinates 128 higher than
        // the table's: 20 and 30 here are -108 and -98 in the JSON.
        WriteFile(b.Dir / "script.txt", "move-vertex 1 3 -4\nadd-polygon 20 30\n");
        const TCliRun edit = RunCli(b.Dir, {"edit", b.Rom.string(), "-o", edited.string(),
                                            (b.Dir / "script.txt").string()});
        ASSERT_EQ(edit.Status, 0) << edit.Err;
        EXPECT_TRUE(ReadBytes(b.Out) == ReadBytes(edited));
        // Without this, an import and an edit that both changed nothing would pass.
        EXPECT_TRUE(ReadBytes(b.Out) != b.Image);
    }
}

// Refusals: the status, the message on standard error, and no file written.
struct TRefusalCase {
    const char* Name;
    // In these cases 1 goes with an image that can't be used, 2 with a table that is refused, and
    // 3 with an edit that doesn't fit.
    int Status;
    // Called once the bench exists, so it can start from a real dump, and it may change the
    // bench's files before the import runs.
    std::function<std::string(TImportBench&)> Prepare;  // the table's text
    // The start of the expected error text. The words TABLE and IMAGE in it are replaced by the
    // paths of the temporary files, which are known only when the test runs.
    const char* Message;
};

// ctest and failures name the case, not its bytes.
void PrintTo(const TRefusalCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class ImportCliRefusal : public ::testing::TestWithParam<TRefusalCase> {};

TEST_P(ImportCliRefusal, WritesNothing) {
    const TRefusalCase& c = GetParam();
    // Characters 0 and 2 are built alike, so they can share one record without either changing.
    TCharacters table = LayOut({SquareWithSpare(), Triangle(), SquareWithSpare()}, false);
    table[2].Address = table[0].Address;  // 0 and 2 share one record
    // Puts character 1 right up against the end of the region, so that its record has no room to
    // grow. Both addresses must be set before ImageOf turns the table into bytes.
    table[1].Address = CharacterRegionEnd(false) - table[1].Size();
    TImportBench b(ImageOf(table, false));
    // Has to come before the import and the checks, since some cases delete or rewrite the image
    // here.
    const std::string text = c.Prepare(b);
    const TCliRun run = b.Import(text);
    EXPECT_EQ(run.Status, c.Status);
    std::string message = c.Message;
    // The search is case sensitive, so "the table 'TABLE'" has only its second word replaced.
    // Messages that hold no path are left as they are; replace would throw if given npos.
    const size_t at = message.find("TABLE");
    if (at != std::string::npos)
        message.replace(at, 5, b.Table.string());
    if (const size_t image = message.find("IMAGE"); image != std::string::npos)
        message.replace(image, 5, b.Rom.string());
    // Only the beginning is compared, which lets a case leave out figures that depend on the
    // sample, such as the addresses after "would occupy".
    EXPECT_EQ(run.Err.substr(0, message.size()), message) << run.Err;
    EXPECT_EQ(run.Out, "");
    // The directory is new and this is its only import, so a file here could only come from the
    // refused run.
    EXPECT_FALSE(std::filesystem::exists(b.Out));
    EXPECT_TRUE(ReadBytes(b.Rom) == b.Image);
}

// Columns count from 1. In Malformed the second line has two spaces, twelve characters of quoted
// name, a colon, a space and the bracket, which puts the stray brace at column 18. In
// NumberOverflowsDouble the number follows 15 characters, so it is at column 16. In
// NulByteEndsNothing the NUL follows "{}" at column 3, and the length 5 is passed because a string
// made from the bare literal would stop at that NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportCliRefusal,
    ::testing::Values(
        TRefusalCase{"Malformed", 2, [](TImportBench&) { return "{\n  \"characters\": [}"; },
                     "polychar import: TABLE: line 2, column 18: syntax error while parsing "
                     "value - unexpected '}'"},
        TRefusalCase{"OutOfRange", 2,
                     [](TImportBench& B) {
                         // 256 is the first value that doesn't fit in a byte, so this tests the
                         // limit itself.
                         TJson doc = B.Dump();
                         doc["characters"][1]["polygons"][0]["parameters"][2] = 256;
                         return doc.dump();
                     },
                     "polychar import: TABLE: characters[1].polygons[0].parameters[2]: 256 is "
                     "not a byte\n"},
        TRefusalCase{"SharedRecordsDiffer", 2,
                     [](TImportBench& B) {
                         // Character 0 keeps its own point, so the two characters now ask for
                         // different bytes at one address. Writing either would silently change
                         // the other.
                         TJson doc = B.Dump();
                         doc["characters"][2]["points"][4] = {1, 1};
                         return doc.dump();
                     },
                     "polychar import: characters 0 and 2 share one record in the image, but "
                     "the table gives them different ones\n"},
        TRefusalCase{"PastTheBank", 3,
                     [](TImportBench& B) {
                         // The extra vertex is valid in itself, so the table passes its checks.
                         // The record, which already ends where the region does, then no longer
                         // fits, hence status 3 and not 2.
                         TJson doc = B.Dump();
                         doc["characters"][1]["points"].push_back({5, 5});
                         return doc.dump();
                     },
                     "polychar import: Edit refused: character 1 would occupy"},
        TRefusalCase{"NumberOverflowsDouble", 2,
                     [](TImportBench&) { return "{\"characters\":[1e400]}"; },
                     "polychar import: TABLE: line 1, column 16: 1e400 is too large a number\n"},
        TRefusalCase{"Nesting50000Deep", 2,
                     [](TImportBench&) {
                         // As many brackets are closed as opened, so the text is well formed and
                         // depth is what gets refused. Code that recursed once a level could run
                         // out of stack here. The path in the message is cut short too, rather
                         // than printing 50000 indices.
                         return "{\"a\": " + std::string(50000, '[') + std::string(50000, ']') +
                                ", \"characters\": []}";
                     },
                     "polychar import: TABLE: a[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]"
                     "[0][0][0...: nested deeper than 64 levels\n"},
        TRefusalCase{
            "HugeBadVertexIsAnExcerpt", 2,
            [](TImportBench& B) {
                // A bad value of a megabyte must not be copied whole into the error; the message
                // quotes its start and then three dots.
                TJson doc = B.Dump();
                doc["characters"][1]["points"][0] = std::string(1 << 20, 'v');
                return doc.dump();
            },
            "polychar import: TABLE: characters[1].points[0]: \"vvvvvvvvvvvvvvvvvvvvvvvvvvvv"
            "vvvvvvvvvvvvvvvvvvvvvvvvvvvvvvv... is not a vertex [x, y]\n"},
        TRefusalCase{"TableOver32MiB", 2,
                     [](TImportBench& B) { return B.Dump().dump() + std::string(33 << 20, ' '); },
                     "polychar import: cannot read the table 'TABLE': It is "},
        TRefusalCase{
            "NulByteEndsNothing", 2,
            [](TImportBench& B) { return "{}" + std::string("\0junk", 5) + B.Dump().dump(); },
            "polychar import: TABLE: line 1, column 3: a NUL byte\n"},
        TRefusalCase{"KeyGivenTwice", 2,
                     [](TImportBench& B) {
                         // Position 1 is just after the opening brace, so the added field comes
                         // first and the dump's own "characters" follows. A parsed object holds a
                         // name once, so the repetition has to be noticed while the text is being
                         // read.
                         std::string text = B.Dump().dump();
                         return text.insert(1, "\"characters\": [], ");
                     },
                     "polychar import: TABLE: the table: the field \"characters\" is given "
                     "twice\n"},
        TRefusalCase{"UnreadableImage", 1,
                     [](TImportBench& B) {
                         // The dump has to be taken before the file goes. Image is emptied because
                         // the test's last check compares it with what ReadBytes gives for the
                         // missing file.
                         const std::string text = B.Dump().dump();
                         std::filesystem::remove(B.Rom);
                         B.Image.clear();
                         return text;
                     },
                     "polychar: Cannot open file"},
        TRefusalCase{"WrongGame", 1,
                     [](TImportBench& B) {
                         // Dumped while the image is still accepted, so the table is a good one
                         // and the image is the only ground for refusal. Image and file change
                         // together to keep the last check true.
                         const std::string text = B.Dump().dump();
                         B.Image[0x7FD6] = 0x14;
                         WriteBytes(B.Rom, B.Image);
                         return text;
                     },
                     "polychar: \"IMAGE\": Wrong ROM version!\n"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(ImportCli, TableOver32MiBSaysTheCap) {
    TImportBench b(BuildSampleRom());
    // White space after a JSON document is legal, so size is the only thing wrong: 33 MiB of
    // spaces against a cap of 32 MiB, which is 33554432 bytes.
    const TCliRun run = b.Import(b.Dump().dump() + std::string(33 << 20, ' '));
    EXPECT_EQ(run.Status, 2);
    // The TableOver32MiB case stops comparing at "It is ", before the actual size, which varies
    // with the dump. The rest of the sentence is checked here.
    EXPECT_NE(run.Err.find("more than the 33554432 bytes any table can have\n"), std::string::npos)
        << run.Err;
}

// Every character pointing at one record as large as the reader reads: 255 vertices, 255
// polygons of 255 corners. Its dump (the largest there can be) imports back unchanged.
TEST(ImportCli, TheLargestDumpImportsBack) {
    TBytes image = BuildSampleRom({1 << 20, false, 4});
    // The shared record starts at the first byte after the pointer table.
    const auto at = static_cast<size_t>(PointerTableOffset(false) + RomLayout::PointerTableSize);
    for (int i = 0; i < CharacterCount; ++i) {
        const auto entry = static_cast<size_t>(PointerTableOffset(false) + 2 * i);
        // A pointer keeps the low 15 bits of the offset and has its top bit set. An offset of
        // 0x12345 gives 0x2345, then 0xA345, stored low byte first as 45 A3.
        const uint16_t pointer = static_cast<uint16_t>(0x8000 | (at & 0x7FFF));
        image[entry] = static_cast<uint8_t>(pointer & 0xFF);
        image[entry + 1] = static_cast<uint8_t>(pointer >> 8);
    }
    // Every count the reader meets in this stretch is 255, the most a byte can hold.
    std::fill(image.begin() + static_cast<std::ptrdiff_t>(at), image.begin() + (1 << 20) - 16,
              0xFF);
    TImportBench b(image);
    const TCliRun dump = RunCli(b.Dir, {"dump", b.Rom.string(), "--pretty"});
    ASSERT_EQ(dump.Status, 0) << dump.Err;
    // Shows that the image really makes a huge dump. The import below must accept it, so it also
    // has to stay within the 32 MiB cap on tables.
    EXPECT_GT(dump.Out.size(), size_t{16} << 20);
    const TCliRun run = b.Import(dump.Out);
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_TRUE(ReadBytes(b.Out) == b.Image);
}

// Images holding records no edit could make. dump then import gives each back byte for byte;
// a change to another character is written as edit writes it, a change to the odd one is
// refused naming its place.
struct TOddImage {
    const char* Name;
    // It may change the size of the record, since the test lays the characters out again
    // afterwards.
    std::function<void(TCharacter&)> Damage;  // applied to character 3
    // Names the damaged place, even though the change the test makes is to another field.
    const char* Refusal;                      // when character 3 is then changed
};

void PrintTo(const TOddImage& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class ImportCliOddImage : public ::testing::TestWithParam<TOddImage> {};

// One dump is imported three times: as it is, with character 4 changed, and with the damaged
// character 3 changed.
TEST_P(ImportCliOddImage, RoundTripsAndTakesChangesElsewhere) {
    TCharacters table =
        LayOut({SquareWithSpare(), Triangle(), SquareWithSpare(), Triangle(), SquareWithSpare()},
               false, 4);
    GetParam().Damage(table[3]);
    // The damage may have made record 3 longer or shorter, so addresses are worked out anew from
    // the five characters. With 130 vertices in character 3, for instance, character 4 can't stay
    // where it was.
    table = LayOut(std::vector<TCharacter>(table.begin(), table.begin() + 5), false, 4);
    TImportBench b(ImageOf(table, false));
    const TJson dumped = b.Dump();

    const TCliRun same = b.Import(dumped.dump(2));
    ASSERT_EQ(same.Status, 0) << same.Err;
    EXPECT_TRUE(ReadBytes(b.Out) == b.Image);

    // A copy, so that each attempt starts from the untouched dump.
    TJson moved = dumped;
    moved["characters"][4]["points"][1][0] = moved["characters"][4]["points"][1][0].get<int>() + 2;
    const TCliRun run = b.Import(moved.dump());
    ASSERT_EQ(run.Status, 0) << run.Err;
    const auto edited = b.Dir / "edited.smc";
    // The same change as in the JSON above: vertex 1 of character 4 moves 2 in x and 0 in y.
    WriteFile(b.Dir / "script.txt", "character 4\nmove-vertex 1 2 0\n");
    const TCliRun edit = RunCli(
        b.Dir, {"edit", b.Rom.string(), "-o", edited.string(), (b.Dir / "script.txt").string()});
    ASSERT_EQ(edit.Status, 0) << edit.Err;
    EXPECT_TRUE(ReadBytes(b.Out) == ReadBytes(edited));

    TJson odd = dumped;
    // This field has nothing to do with the damage. Any difference means the record must be
    // written anew, and only then do its faults matter.
    odd["characters"][3]["unk1"][0] = 7;
    const TCliRun refused = b.Import(odd.dump());
    EXPECT_EQ(refused.Status, 2);
    // The whole text is compared, not only its start. Out isn't checked, because the import before
    // this one left a file there.
    EXPECT_EQ(refused.Err,
              "polychar import: " + b.Table.string() + ": " + GetParam().Refusal + "\n");
}

// In the last case corner 40 is twice 20, while a triangle's vertices are 0 to 2.
INSTANTIATE_TEST_SUITE_P(
    Records, ImportCliOddImage,
    ::testing::Values(
        TOddImage{"PolygonOfNoCorners",
                  [](TCharacter& C) {
                      // The lists and the count are separate fields, so all are cleared together
                      // to give a consistent polygon of no corners.
                      C.Polygons[0].Points.clear();
                      C.Polygons[0].Parameters.clear();
                      C.Polygons[0].PointsCount = 0;
                  },
                  "characters[3].polygons[0].points: 0 corners, a polygon has 3 to 255"},
        TOddImage{"130Vertices",
                  [](TCharacter& C) {
                      // A corner is a byte holding twice a vertex index: 127 gives 254, but 128
                      // would give 256. Vertices 128 and 129 therefore exist with no corner able
                      // to name them.
                      C.Points.resize(130, {1, 1});
                      C.PointsCount = 130;
                  },
                  "characters[3].points: 130 vertices, but a polygon corner can name only "
                  "vertices 0 to 127"},
        TOddImage{"CornerNamingNoVertex", [](TCharacter& C) { C.Polygons[0].Points[1] = 40; },
                  "characters[3].polygons[0].points[1]: 40 names vertex 20, but the character "
                  "has 3 vertices"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// A region of pseudo-random bytes: counts that run into other records, corners naming nothing.
// Whatever dump makes of it, import of that text gives the image back.
TEST(ImportCli, DumpOfADamagedRegionImportsBackUnchanged) {
    for (const uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TBytes image = BuildSampleRom({1 << 20, false, seed});
        uint32_t x = seed;
        // The pointer table before this place is kept, so the characters still point into the
        // region while what they find there is noise.
        const auto from =
            static_cast<size_t>(PointerTableOffset(false) + RomLayout::PointerTableSize);
        for (size_t k = from; k < static_cast<size_t>(CharacterRegionEnd(false)); ++k) {
            // Unsigned arithmetic wraps at 32 bits by definition, so a seed gives the same bytes
            // on every machine and a failure can be repeated.
            x = x * 1664525u + 1013904223u;
            // Takes the top byte, as the low bits of such a generator repeat after short periods.
            // Seed 1 first gives x = 1015568748, whose top byte is 60.
            image[k] = static_cast<uint8_t>(x >> 24);
        }
        TImportBench b(image);
        const TCliRun dump = RunCli(b.Dir, {"dump", b.Rom.string()});
        ASSERT_EQ(dump.Status, 0) << dump.Err;
        const TCliRun run = b.Import(dump.Out);
        ASSERT_EQ(run.Status, 0) << run.Err;
        EXPECT_TRUE(ReadBytes(b.Out) == b.Image);
    }
}

TEST(ImportCli, UnreadableTableIsStatusTwo) {
    TImportBench b(BuildSampleRom());
    // The image is good and only the table is absent, so this must be status 2, as for a bad
    // table, and not the 1 of an unusable image.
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
    // The lone "-" makes import read the table from standard input, which is given here as text.
    // The output path is the image's own, so the image has to be read before it is replaced.
    const TCliRun run = RunCli(b.Dir, {"import", b.Rom.string(), "-", "-o", b.Rom.string()}, &text);
    ASSERT_EQ(run.Status, 0) << run.Err;
    TBytes expected = b.Image;
    // Within the record unk1 starts 19 bytes before the end: its own three bytes, then 16 more. In
    // a record of 100 bytes it would be at offset 81.
    const size_t unk1 = static_cast<size_t>(SampleCharacters(false)[5].Size()) - 3 - 8 * 2;
    const size_t at = static_cast<size_t>(doc["characters"][5]["address"].get<int>()) + unk1;
    expected[at] = 9;
    expected[at + 1] = 8;
    expected[at + 2] = 7;
    // Comparing the whole image also shows that no byte besides these three changed.
    EXPECT_TRUE(ReadBytes(b.Rom) == expected);
}

TEST(ImportCli, UsageErrors) {
    TImportBench b(BuildSampleRom());
    const std::string rom = b.Rom.string(), table = b.Table.string(), out = b.Out.string();
    // A good table is in place, so that the command line is the only thing these runs can be
    // refused for.
    WriteFile(b.Table, b.Dump().dump());
    // In turn: no output, no table, standard input named for both files though it can be read only
    // once, one argument too many, and an unknown option.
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
        // Both searches must give the same position, which means the first "usage:" in the text
        // begins this very line. Two failed searches would be equal as well; the check after the
        // loop rules that out.
        EXPECT_EQ(run.Out.find("usage: polychar make-sample OUT.smc [--header] [--size BYTES] "
                               "[--seed N]\n"),
                  run.Out.find("usage:"))
            << run.Out;
        // The seven leading spaces are the width of "usage: ", so the commands line up below the
        // first one.
        for (const char* line :
             {"       polychar info ROM\n", "       polychar dump ROM [--pretty]\n",
              "       polychar edit ROM -o OUT [SCRIPT] [--history] [--backup]\n",
              "       polychar import ROM TABLE -o OUT\n", "       polychar help [COMMAND]\n",
              "       polychar --help | --version\n"})
            EXPECT_NE(run.Out.find(line), std::string::npos) << line;
        // npos is the largest value of its type, so being less than it means the word was found.
        EXPECT_LT(run.Out.find("usage:"), std::string::npos) << run.Out;
    }
}

// A command's name, and its usage line without the leading "usage: polychar ".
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
    // The help of the whole program starts with the make-sample line, so finding that line under
    // another command would mean the general text was printed. For make-sample itself it must be
    // the first usage line.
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
                      std::pair{"import", "import ROM TABLE -o OUT"},
                      std::pair{"copy", "copy ROM FROM TO -o OUT [--from OTHER]"}),
    [](const auto& Info) {
        std::string name = Info.param.first;
        // googletest doesn't accept a dash in a test name, so make-sample becomes makesample.
        name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
        return name;
    });

TEST(CliHelp, HelpOfAnUnknownCommandIsAUsageError) {
    TTempDir dir;
    const TCliRun run = RunCli(dir, {"help", "frobnicate"});
    EXPECT_EQ(run.Status, 2);
    // Errors go to standard error alone, so a caller that captures the output gets nothing to
    // mistake for help.
    EXPECT_EQ(run.Out, "");
    EXPECT_NE(run.Err.find("unknown command 'frobnicate'"), std::string::npos) << run.Err;
}

TEST(CliVersion, PrintsTheProjectVersion) {
    TTempDir dir;
    const TCliRun run = RunCli(dir, {"--version"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, std::string(POLYCHAR_VERSION) + "\n");
    EXPECT_EQ(run.Err, "");
    // The comparison above would also hold if the macro were empty in both the program and the
    // test. Asking for a dot rules that out.
    EXPECT_NE(std::string(POLYCHAR_VERSION).find('.'), std::string::npos);
}

TEST(CliUsage, UnknownCommandNamesIt) {
    TTempDir dir;
    const TCliRun run = RunCli(dir, {"frobnicate", "x"});
    EXPECT_EQ(run.Status, 2);
    // Calling rfind with position 0 can match only at the very start, so this checks that the text
    // begins with the message and goes straight on to the usage.
    EXPECT_EQ(
        run.Err.rfind("polychar: unknown command 'frobnicate'\nusage: polychar make-sample", 0), 0u)
        << run.Err;
}

// A word that starts with a dash is reported as an option, not as an unknown command, whether it
// has one dash or two.
TEST(CliUsage, UnknownOptionBeforeACommandNamesIt) {
    TTempDir dir;
    for (const char* option : {"--bogus", "-x"}) {
        const TCliRun run = RunCli(dir, {option});
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err.rfind("polychar: unknown option '" + std::string(option) +
                                    "'\nusage: polychar make-sample",
                                0),
                  0u)
            << run.Err;
    }
}

// The script language is the whole of `edit`: its help lists every command with its numbers,
// written out here by hand.
TEST(CliHelp, HelpOfEditListsEveryScriptCommand) {
    TTempDir dir;
    const TCliRun run = RunCli(dir, {"help", "edit"});
    EXPECT_EQ(run.Status, 0);
    // The line break and two spaces before, and the two spaces after, tie each entry to the start
    // of a line and to its full list of arguments. A mention inside another command's description
    // doesn't count.
    for (const char* usage : {"undo",
                              "redo",
                              "flip-x",
                              "flip-y",
                              "shift-up",
                              "shift-down",
                              "shift-left",
                              "shift-right",
                              "next",
                              "previous",
                              "character N",
                              "add-point POLYGON EDGE X Y",
                              "add-polygon X Y",
                              "delete-point VERTEX",
                              "detach VERTEX POLYGON",
                              "set-volume POLYGON EDGE FLAG",
                              "set-color POLYGON EDGE COLOUR",
                              "move-vertex VERTEX DX DY",
                              "move-edge POLYGON EDGE DX DY",
                              "rotate DEGREES",
                              "scale PX PY"})
        EXPECT_NE(run.Out.find("\n  " + std::string(usage) + "  "), std::string::npos)
            << usage << " in\n"
            << run.Out;
    EXPECT_NE(run.Out.find("Script commands, one a line"), std::string::npos);
    // One entry is enough here to show that the --help form prints the script commands too.
    EXPECT_NE(RunCli(dir, {"edit", "--help"}).Out.find("  scale PX PY  "), std::string::npos);
}

}  // namespace
