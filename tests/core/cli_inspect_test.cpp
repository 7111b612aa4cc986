/*
 * Runs the polychar program through RunCli and judges it from outside, by exit status, standard
 * output, standard error and the files it leaves. The commands make-sample, info and dump are
 * covered, with BuildSampleRom and SampleCharacters supplying the expected values. What dump
 * prints goes through a small JSON reader defined here, which keeps the order of keys so that it
 * can be checked too. Status 0 means success, 1 a file that could not be used and 2 a wrong
 * command line. Each test works in a TTempDir of its own.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "case_names.h"
#include "cli_runner.h"
#include "model/character.h"
#include "model/rom_layout.h"
#include "sample/sample_rom.h"
#include "temp_dir.h"

namespace {

using TBytes = std::vector<uint8_t>;

// --- Running the binary ---------------------------------------------------------------

using TRun = TCliRun;

// --- A minimal JSON reader: objects keep their key order ------------------------------

struct TJson {
    using TObject = std::vector<std::pair<std::string, TJson>>;
    using TArray = std::vector<TJson>;
    // One alternative for each kind of value the parser can produce, with nullptr_t in front for a
    // default-constructed TJson. The type may contain vectors of itself because std::vector
    // accepts an element type that is not yet complete.
    std::variant<std::nullptr_t, bool, long long, std::string, TArray, TObject> Value;

    // In these three accessors std::get throws std::bad_variant_access when the value is of
    // another kind, so output of the wrong shape fails the test.
    const TArray& Array() const { return std::get<TArray>(Value); }
    const TObject& Object() const { return std::get<TObject>(Value); }
    long long Int() const { return std::get<long long>(Value); }
    // Searches in order and returns the first match, so a key given twice would go unnoticed here;
    // comparing Keys would show it.
    const TJson& operator[](const std::string& Key) const {
        for (const auto& [k, v] : Object())
            if (k == Key)
                return v;
        throw std::out_of_range("no key " + Key);
    }
    const TJson& operator[](size_t I) const { return Array().at(I); }
};

class TJsonParser {
public:
    // Keeps a reference and no copy, so the text has to outlive the parser.
    explicit TJsonParser(const std::string& Text) : FText(Text) {}
    TJson ParseDocument() {
        TJson v = Parse();
        Skip();
        // Without this check, output with something extra behind the document would pass as valid.
        if (FPos != FText.size())
            Fail("trailing text");
        return v;
    }

private:
    [[noreturn]] void Fail(const std::string& Why) {
        throw std::runtime_error("JSON: " + Why + " at " + std::to_string(FPos));
    }
    void Skip() {
        // The cast matters: std::isspace is undefined for negative values, which a plain char
        // above 127 can be.
        while (FPos < FText.size() && std::isspace(static_cast<unsigned char>(FText[FPos])))
            ++FPos;
    }
    // Skips whitespace first and keeps it skipped even when C does not follow, so callers can try
    // one character after another. At the end of the text it returns false.
    bool Eat(char C) {
        Skip();
        if (FPos < FText.size() && FText[FPos] == C) {
            ++FPos;
            return true;
        }
        return false;
    }
    void Expect(char C) {
        if (!Eat(C))
            Fail(std::string("expected ") + C);
    }
    std::string String() {
        Expect('"');
        std::string s;
        while (FPos < FText.size() && FText[FPos] != '"') {
            // Reading an escape as plain text would give a wrong string without notice, so it is
            // an error. The keys that dump writes need none.
            if (FText[FPos] == '\\')
                Fail("escapes are not expected");
            s += FText[FPos++];
        }
        Expect('"');
        return s;
    }
    // Parses one value by its first character and calls itself for nested ones. On return FPos
    // stands directly behind the value; whitespace there is left to the next Eat or Skip.
    TJson Parse() {
        Skip();
        if (FPos >= FText.size())
            Fail("unexpected end");
        const char c = FText[FPos];
        if (c == '{') {
            ++FPos;
            TJson::TObject o;
            // The empty object is handled first because the loop below demands at least one
            // member. After a comma the loop demands another, so a trailing comma is an error.
            if (!Eat('}')) {
                do {
                    std::string key = String();
                    Expect(':');
                    o.emplace_back(std::move(key), Parse());
                } while (Eat(','));
                Expect('}');
            }
            return {o};
        }
        if (c == '[') {
            ++FPos;
            TJson::TArray a;
            if (!Eat(']')) {
                do
                    a.push_back(Parse());
                while (Eat(','));
                Expect(']');
            }
            return {a};
        }
        if (c == '"')
            return {String()};
        // The comma operator moves FPos past the word before the value is returned. compare stops
        // at the end of the text, so a shortened word simply does not match.
        if (FText.compare(FPos, 4, "true") == 0)
            return FPos += 4, TJson{true};
        if (FText.compare(FPos, 5, "false") == 0)
            return FPos += 5, TJson{false};
        // Integers only: an optional minus sign and digits. For 1.5 this takes the 1, and the
        // point then fails in whoever called.
        size_t end = FPos + (c == '-' ? 1 : 0);
        while (end < FText.size() && std::isdigit(static_cast<unsigned char>(FText[end])))
            ++end;
        // Reached by anything that starts no known value, null included, and by a minus sign
        // without digits.
        if (end == FPos || (c == '-' && end == FPos + 1))
            Fail("unexpected character");
        const long long n = std::stoll(FText.substr(FPos, end - FPos));
        FPos = end;
        return {n};
    }

    const std::string& FText;
    size_t FPos = 0;
};

std::vector<std::string> Keys(const TJson& Object) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : Object.Object())
        keys.push_back(k);
    return keys;
}

TBytes Ints(const TJson& Array) {
    TBytes bytes;
    for (const auto& v : Array.Array()) {
        // Checked before the cast, which would otherwise turn 256 into 0 and could hide a wrong
        // number.
        EXPECT_GE(v.Int(), 0);
        EXPECT_LE(v.Int(), 255);
        bytes.push_back(static_cast<uint8_t>(v.Int()));
    }
    return bytes;
}

// --- Tests ------------------------------------------------------------------------------

TEST(CliUsage, NoArgumentsOrUnknownCommand) {
    TTempDir dir;
    // The empty list runs the program without any argument; the other gives a command that does
    // not exist. Both must print the usage on standard error and leave standard output empty, so
    // that a pipe receives nothing.
    for (const auto& args : std::vector<std::vector<std::string>>{{}, {"frobnicate"}}) {
        const TRun run = RunCli(dir, args);
        EXPECT_EQ(run.Status, 2);
        EXPECT_NE(run.Err.find("usage: polychar make-sample"), std::string::npos) << run.Err;
        EXPECT_EQ(run.Out, "");
    }
}

class CliUsageErrorTest : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(CliUsageErrorTest, ExitsTwoWithUsage) {
    TTempDir dir;
    // A valid image is put in place, though the command lines tried here must be refused before
    // any file matters.
    WriteBytes(dir / "s.smc", BuildSampleRom());
    std::vector<std::string> args = GetParam();
    for (auto& a : args)
        if (a == "DIR")
            a = dir.Path().string();
    const TRun run = RunCli(dir, args);
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find("usage: polychar"), std::string::npos) << run.Err;
    EXPECT_EQ(run.Out, "");
    EXPECT_FALSE(std::filesystem::exists(dir / "out.smc"));
}

// Covers missing file names, sizes and seeds that are not accepted, an option without its value,
// an unknown option and surplus files. 4294967296 is 2 to the power of 32, one more than the
// largest seed a later test uses successfully.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliUsageErrorTest,
    ::testing::Values(std::vector<std::string>{"make-sample"},
                      std::vector<std::string>{"make-sample", "--header"},
                      std::vector<std::string>{"make-sample", "DIR/out.smc", "--size", "12345"},
                      std::vector<std::string>{"make-sample", "DIR/out.smc", "--size", "1MiB"},
                      std::vector<std::string>{"make-sample", "DIR/out.smc", "--size"},
                      std::vector<std::string>{"make-sample", "DIR/out.smc", "--seed", "-1"},
                      std::vector<std::string>{"make-sample", "DIR/out.smc", "--seed",
                                               "4294967296"},
                      std::vector<std::string>{"make-sample", "DIR/out.smc", "--colour"},
                      std::vector<std::string>{"make-sample", "DIR/out.smc", "DIR/other.smc"},
                      std::vector<std::string>{"info"},
                      std::vector<std::string>{"info", "DIR/s.smc", "DIR/s.smc"},
                      std::vector<std::string>{"dump"},
                      std::vector<std::string>{"dump", "--json", "DIR/s.smc"}),
    [](const auto& Info) {
        // Builds the test's name from its arguments without the DIR/ prefix. WordsName turns the
        // words into a name, since spaces and dashes are not allowed in googletest names.
        std::string words;
        for (const std::string& a : Info.param)
            words += (a.rfind("DIR/", 0) == 0 ? a.substr(4) : a) + " ";
        return WordsName(words);
    });

// Pairs command line options with the TSampleOptions they should amount to, in the order size,
// copier header, seed.
struct TMakeSampleCase {
    std::vector<std::string> Options;
    TSampleOptions Expected;
};

void PrintTo(const TMakeSampleCase& c, std::ostream* os) {
    *os << "make-sample";
    for (const std::string& o : c.Options)
        *os << " " << o;
    *os << " (" << c.Expected.Size << " bytes, " << (c.Expected.CopierHeader ? "" : "no ")
        << "header, seed " << c.Expected.Seed << ")";
}

class CliMakeSampleTest : public ::testing::TestWithParam<TMakeSampleCase> {};

TEST_P(CliMakeSampleTest, WritesTheSampleImage) {
    TTempDir dir;
    std::vector<std::string> args = {"make-sample", (dir / "out.smc").string()};
    args.insert(args.end(), GetParam().Options.begin(), GetParam().Options.end());
    const TRun run = RunCli(dir, args);
    ASSERT_EQ(run.Status, 0) << run.Err;
    // The file must equal what the library builds from the expected options, so a seed or size
    // that was parsed but not passed on would be caught.
    EXPECT_TRUE(ReadBytes(dir / "out.smc") == BuildSampleRom(GetParam().Expected));
}

// The first case fixes the defaults: 1 MiB, no header, seed 1. The last gives the options in
// another order and uses the largest 32-bit seed.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliMakeSampleTest,
    ::testing::Values(TMakeSampleCase{{}, {1048576, false, 1}},
                      TMakeSampleCase{{"--header"}, {1048576, true, 1}},
                      TMakeSampleCase{{"--size", "2097152", "--seed", "9"}, {2097152, false, 9}},
                      TMakeSampleCase{{"--seed", "4294967295", "--header", "--size", "4194304"},
                                      {4194304, true, 4294967295u}}),
    [](const auto& Info) {
        std::string words = "Options ";
        for (const std::string& o : Info.param.Options)
            words += o + " ";
        // Without options there would be no words to tell the case by, so it gets a name of its
        // own.
        return Info.param.Options.empty() ? std::string("NoOptions") : WordsName(words);
    });

TEST(CliMakeSample, UnwritablePlaceExitsOneWithReason) {
    TTempDir dir;
    // The folder "missing" does not exist and must not be created. The command line itself is
    // correct, so the status is 1 and not 2.
    const TRun run = RunCli(dir, {"make-sample", (dir / "missing" / "out.smc").string()});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("No such file or directory"), std::string::npos) << run.Err;
}

class CliInfoTest : public ::testing::TestWithParam<bool> {};

// The summary line of a table worked out the plain way: a mark per byte each record covers,
// records counted by distinct address.
std::string SummaryOf(const TCharacters& Table, bool Header) {
    // The record area starts behind the pointer table, 26 entries of two bytes, and runs to the
    // exclusive end of the bank.
    const int64_t start = PointerTableOffset(Header) + 52, end = CharacterRegionEnd(Header);
    std::vector<bool> covered(static_cast<size_t>(end - start));
    std::set<int32_t> addresses;
    int64_t last = start;
    for (const TCharacter& c : Table) {
        // A set, so characters that share an address count as one record. The marks below likewise
        // count shared bytes once.
        addresses.insert(c.Address);
        for (int64_t o = c.Address; o < c.Address + c.Size(); ++o)
            covered[static_cast<size_t>(o - start)] = true;
        last = std::max<int64_t>(last, c.Address + c.Size());
    }
    const auto in = std::count(covered.begin(), covered.end(), true);
    char line[160];
    std::snprintf(line, sizeof line,
                  "%lld bytes in %zu records, %lld between them, %lld free at "
                  "the end of the bank.\n",
                  static_cast<long long>(in), addresses.size(),
                  static_cast<long long>(last - start - in), static_cast<long long>(end - last));
    std::string text = line;
    // Thousands separators, by hand: the sample's numbers stay below 10,000.
    for (size_t at = 0; (at = text.find_first_of("0123456789", at)) != std::string::npos;) {
        // Takes one run of digits at a time. 1234 becomes 1,234 and the step of digits + 1 lands
        // just behind it; for a shorter run it also passes the character that follows, which is no
        // digit. A run of five or more digits would be left without a separator.
        size_t digits = text.find_first_not_of("0123456789", at) - at;
        if (digits == 4)
            text.insert(at + 1, ",");
        at += digits + 1;
    }
    return text;
}

TEST_P(CliInfoTest, HeaderTableAndOneLinePerCharacter) {
    const bool header = GetParam();
    TTempDir dir;
    // The seed differs from the default, yet the output is compared with SampleCharacters, which
    // takes no seed: the seed must not influence the characters.
    const TBytes image = BuildSampleRom({1 << 20, header, 4});
    WriteBytes(dir / "s.smc", image);
    const TRun run = RunCli(dir, {"info", (dir / "s.smc").string()});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Out.find(header ? "copier header: yes" : "copier header: no"), std::string::npos);
    EXPECT_NE(
        run.Out.find(header ? "pointer table offset: 0x0476AE" : "pointer table offset: 0x0474AE"),
        std::string::npos);
    const TCharacters t = SampleCharacters(header);
    for (int i = 0; i < CharacterCount; ++i) {
        char line[80];
        // Builds the row exactly as info should print it, with column widths and line break, so a
        // change in alignment fails as well. Without a header the first row starts with index 0
        // and 0x0474E2.
        std::snprintf(line, sizeof line, "%5d  0x%06X  %4d  %8d  %8d\n", i,
                      static_cast<unsigned>(t[i].Address), t[i].Size(), t[i].PointsCount,
                      t[i].PolygonsCount);
        EXPECT_NE(run.Out.find(line), std::string::npos) << line;
    }
    // The bank's use after the table, as the last line.
    const std::string summary = SummaryOf(t, header);
    ASSERT_GT(run.Out.size(), summary.size());
    // Compares the tail of the output, so nothing may be printed behind the summary. The size
    // check before it keeps the subtraction from wrapping around.
    EXPECT_EQ(run.Out.substr(run.Out.size() - summary.size()), summary);
    EXPECT_TRUE(ReadBytes(dir / "s.smc") == image);
}

TEST(CliInfo, ARecordOutsideTheBankIsNamedAndNotCounted) {
    TTempDir dir;
    TBytes image = BuildSampleRom({1 << 20, false, 4});
    // Character 5's pointer names the pointer table itself.
    const size_t entry = static_cast<size_t>(PointerTableOffset(false)) + 5 * 2;
    const uint16_t pointer = AddressToPointer(PointerTableOffset(false), false);
    image[entry] = static_cast<uint8_t>(pointer & 0xFF);
    image[entry + 1] = static_cast<uint8_t>(pointer >> 8);
    WriteBytes(dir / "s.smc", image);
    const TRun run = RunCli(dir, {"info", (dir / "s.smc").string()});
    // Such a record is reported and is no failure: info still ends with status 0 and prints its
    // numbers without it.
    ASSERT_EQ(run.Status, 0) << run.Err;
    // The sample's 26 characters lie in 25 records; without character 5, 24.
    EXPECT_NE(run.Out.find(" bytes in 24 records, "), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("\nCharacter Index: 0x05, 0x0474AE to "), std::string::npos) << run.Out;
    // The range is printed with its last byte included, so the bank's exclusive end 0x48000
    // appears as 0x047FFF.
    EXPECT_NE(run.Out.find("outside the bank's record area (0x0474E2 to 0x047FFF), counted in "
                           "none of the numbers\n"),
              std::string::npos)
        << run.Out;
}

class CliDumpTest : public ::testing::TestWithParam<bool> {};

TEST_P(CliDumpTest, MatchesTheSampleTable) {
    const bool header = GetParam();
    TTempDir dir;
    const TBytes image = BuildSampleRom({1 << 20, header, 8});
    WriteBytes(dir / "s.smc", image);
    const TRun run = RunCli(dir, {"dump", (dir / "s.smc").string()});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    const TJson doc = TJsonParser(run.Out).ParseDocument();

    // The order counts as well as the names, because Keys returns them as they stand in the text.
    EXPECT_EQ(Keys(doc),
              (std::vector<std::string>{"hasCopierHeader", "pointerTableOffset", "characters"}));
    EXPECT_EQ(std::get<bool>(doc["hasCopierHeader"].Value), header);
    // The offsets 0x476AE and 0x474AE in decimal, since JSON has no hexadecimal numbers.
    EXPECT_EQ(doc["pointerTableOffset"].Int(), header ? 292526 : 292014);
    const TCharacters t = SampleCharacters(header);
    ASSERT_EQ(doc["characters"].Array().size(), 26u);
    for (size_t i = 0; i < 26; ++i) {
        SCOPED_TRACE("character " + std::to_string(i));
        const TJson& c = doc["characters"][i];
        const TCharacter& e = t[i];
        EXPECT_EQ(Keys(c), (std::vector<std::string>{"index", "address", "points", "polygons",
                                                     "unk1", "polygonsNumbers"}));
        EXPECT_EQ(c["index"].Int(), static_cast<long long>(i));
        EXPECT_EQ(c["address"].Int(), e.Address);
        // The lengths are asserted before the loops index both sides; a shorter array in the
        // output would otherwise end the test with an exception instead of a clear message.
        ASSERT_EQ(c["points"].Array().size(), e.Points.size());
        for (size_t v = 0; v < e.Points.size(); ++v) {
            ASSERT_EQ(c["points"][v].Array().size(), 2u);
            EXPECT_EQ(c["points"][v][0].Int(), e.Points[v].X);
            EXPECT_EQ(c["points"][v][1].Int(), e.Points[v].Y);
        }
        ASSERT_EQ(c["polygons"].Array().size(), e.Polygons.size());
        for (size_t k = 0; k < e.Polygons.size(); ++k) {
            // No counts are printed for vertices, corners or polygons: the lengths of the arrays
            // stand for them.
            EXPECT_EQ(Keys(c["polygons"][k]), (std::vector<std::string>{"points", "parameters"}));
            EXPECT_EQ(Ints(c["polygons"][k]["points"]), e.Polygons[k].Points);
            EXPECT_EQ(Ints(c["polygons"][k]["parameters"]), e.Polygons[k].Parameters);
        }
        EXPECT_EQ(Ints(c["unk1"]), TBytes(e.Unk1.begin(), e.Unk1.end()));
        ASSERT_EQ(c["polygonsNumbers"].Array().size(), e.PolygonsNumbers.size());
        for (size_t k = 0; k < e.PolygonsNumbers.size(); ++k)
            EXPECT_EQ(Ints(c["polygonsNumbers"][k]),
                      TBytes(e.PolygonsNumbers[k].begin(), e.PolygonsNumbers[k].end()));
    }
    EXPECT_TRUE(ReadBytes(dir / "s.smc") == image);
}

TEST(CliDump, SeparatorsAsDocumented) {
    TTempDir dir;
    WriteBytes(dir / "s.smc", BuildSampleRom());
    const TRun run = RunCli(dir, {"dump", (dir / "s.smc").string()});
    ASSERT_EQ(run.Status, 0);
    // The JSON reader skips whitespace, so the exact spacing is checked on the raw text here.
    // Searching backwards from position 0 can match only at the very start. The address 292066 is
    // the table offset 292014 plus the table's 52 bytes.
    EXPECT_EQ(run.Out.rfind("{\"hasCopierHeader\": false, \"pointerTableOffset\": 292014, "
                            "\"characters\": [{\"index\": 0, \"address\": 292066, \"points\": [[",
                            0),
              0u)
        << run.Out.substr(0, 200);
}

INSTANTIATE_TEST_SUITE_P(CopierHeader, CliInfoTest, ::testing::Bool(), HeaderName);
INSTANTIATE_TEST_SUITE_P(CopierHeader, CliDumpTest, ::testing::Bool(), HeaderName);

// Files the commands refuse: status 1, the reason on standard error, nothing on standard
// output, and the file left as it was.
struct TRefusalCase {
    const char* Name;
    const char* Command;
    int Kind;  // 0 wrong version, 1 too short, 2 missing file, 3 directory
};

void PrintTo(const TRefusalCase& c, std::ostream* os) {
    *os << c.Name << " (" << c.Command << ", kind " << c.Kind << ")";
}

class CliRefusalTest : public ::testing::TestWithParam<TRefusalCase> {};

TEST_P(CliRefusalTest, ExitsOne) {
    const TRefusalCase& c = GetParam();
    TTempDir dir;
    TBytes image;
    std::filesystem::path path = dir / "rom.smc";
    std::string expected;
    switch (c.Kind) {
        case 0:
            image = BuildSampleRom();
            // Changes one byte of an otherwise valid image, which is enough for the version check
            // to refuse it.
            image[0x7FD6] = 0x14;
            expected = "Wrong ROM version!\n";
            break;
        case 1:
            image = BuildSampleRom({1 << 20, true, 1});
            // 0x48000 is 294912 bytes. That is long enough for an image without a header, but with
            // one the bank ends 0x200 bytes later.
            image.resize(0x48000);
            expected = "The ROM image is too short!\nIt has 294912 bytes";
            break;
        case 2:
            path = dir / "missing.smc";
            expected = "No such file or directory";
            break;
        case 3:
            path = dir.Path();
            expected = "Is a directory";
            break;
    }
    // The image stays empty for the missing file and for the directory, so nothing is written
    // there and nothing is compared at the end.
    if (!image.empty())
        WriteBytes(path, image);
    const TRun run = RunCli(dir, {c.Command, path.string()});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find(expected), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("\"" + path.string() + "\""), std::string::npos) << run.Err;
    // The library's messages contain carriage returns, which must not reach the terminal.
    EXPECT_EQ(run.Err.find('\r'), std::string::npos);
    EXPECT_EQ(run.Out, "");
    if (!image.empty()) {
        EXPECT_TRUE(ReadBytes(path) == image);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CliRefusalTest,
                         ::testing::Values(TRefusalCase{"InfoWrongVersion", "info", 0},
                                           TRefusalCase{"DumpWrongVersion", "dump", 0},
                                           TRefusalCase{"InfoTooShort", "info", 1},
                                           TRefusalCase{"DumpTooShort", "dump", 1},
                                           TRefusalCase{"InfoMissing", "info", 2},
                                           TRefusalCase{"DumpMissing", "dump", 2},
                                           TRefusalCase{"InfoDirectory", "info", 3},
                                           TRefusalCase{"DumpDirectory", "dump", 3}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(CliRefusal, WrongVersionMessageInFull) {
    TTempDir dir;
    WriteBytes(dir / "zeros.smc", TBytes(1 << 20, 0));
    const TRun run = RunCli(dir, {"info", (dir / "zeros.smc").string()});
    EXPECT_EQ(run.Status, 1);
    std::string message = WrongRomVersionMessage;
    // Turns the message's line break into the form the program prints. If the message no longer
    // had one, find would return npos and replace would throw, so the test would fail visibly.
    message.replace(message.find("\r\n"), 2, "\n");
    // Compares the whole of standard error: program name, quoted path, message and one closing
    // line break, with nothing before or after.
    EXPECT_EQ(run.Err, "polychar: \"" + (dir / "zeros.smc").string() + "\": " + message + "\n");
}

}  // namespace
