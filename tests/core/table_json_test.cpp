// The character table's JSON form: the text dump prints and import reads, and the refusals
// of documents that do not describe a table, each naming its place.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "json/json_text.h"
#include "json/table_json.h"
#include "model/rom_layout.h"
#include "sample/sample_rom.h"

namespace {

using TJson = nlohmann::ordered_json;

TEST(JsonText, CompactIsOneLineWithSpacedSeparators) {
    const TJson doc = TJson::parse(R"({"a": [[1, -2], []], "b": {"c": "x\"y", "d": true}})");
    EXPECT_EQ(JsonText(doc, false), R"({"a": [[1, -2], []], "b": {"c": "x\"y", "d": true}})");
}

TEST(JsonText, PrettyKeepsArraysOfPlainValuesOnOneLine) {
    const TJson doc = TJson::parse(R"({"a": [[1, -2], [3, 4]], "b": [5, 6], "c": {}, "d": []})");
    EXPECT_EQ(JsonText(doc, true),
              "{\n"
              "  \"a\": [\n"
              "    [1, -2],\n"
              "    [3, 4]\n"
              "  ],\n"
              "  \"b\": [5, 6],\n"
              "  \"c\": {},\n"
              "  \"d\": []\n"
              "}");
}

// The records as the ROM form sees them (names and back-references aside).
void ExpectSameRecords(const TCharacters& Read, const TCharacters& Expected) {
    for (int i = 0; i < CharacterCount; ++i) {
        SCOPED_TRACE("character " + std::to_string(i));
        EXPECT_EQ(Read[i].ToArray(), Expected[i].ToArray());
        EXPECT_EQ(Read[i].Points.size(), Expected[i].Points.size());
        EXPECT_EQ(Read[i].Polygons.size(), Expected[i].Polygons.size());
        EXPECT_EQ(Read[i].PolygonsNumbers.size(), Expected[i].PolygonsNumbers.size());
        for (size_t k = 0; k < Read[i].Polygons.size(); ++k) {
            EXPECT_EQ(Read[i].Polygons[k].CharacterIndex, i);
            EXPECT_EQ(Read[i].Polygons[k].PolygonIndex, static_cast<int>(k));
        }
    }
}

class TableJsonRoundTrip : public ::testing::TestWithParam<std::tuple<bool, bool>> {};

TEST_P(TableJsonRoundTrip, TextReadsBackAsTheTable) {
    const auto [header, pretty] = GetParam();
    const TCharacters table = SampleCharacters(header);
    const TJson doc = TableToJson(header, table);
    EXPECT_EQ(doc["pointerTableOffset"], PointerTableOffset(header));
    EXPECT_EQ(doc["characters"][25]["address"], table[25].Address);
    TCharacters read{};
    const auto why = TableFromJson(JsonText(doc, pretty), read);
    ASSERT_FALSE(why) << *why;
    ExpectSameRecords(read, table);
}

INSTANTIATE_TEST_SUITE_P(Forms, TableJsonRoundTrip,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const auto& Info) {
                             return std::string(std::get<0>(Info.param) ? "Header" : "NoHeader") +
                                    (std::get<1>(Info.param) ? "Pretty" : "Compact");
                         });

TEST(TableJson, AddressesAndImageFieldsAreNotRead) {
    TJson doc = TableToJson(false, SampleCharacters(false));
    doc["hasCopierHeader"] = "whatever";
    doc["pointerTableOffset"] = -1;
    doc["characters"][4]["address"] = "here";
    doc["characters"][5].erase("address");
    doc["characters"][6].erase("index");
    TCharacters read{};
    const auto why = TableFromJson(JsonText(doc, false), read);
    ASSERT_FALSE(why) << *why;
    ExpectSameRecords(read, SampleCharacters(false));
}

// A document made from the sample table (character 3 has polygons of 4, 3 and 3 corners over
// 10 vertices), changed by Change; or, without a change, Text as it is.
struct TInvalidCase {
    const char* Name;
    std::function<void(TJson&)> Change;
    const char* Text;
    const char* Message;
};

// ctest and failures name the case, not its bytes.
void PrintTo(const TInvalidCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class TableJsonInvalid : public ::testing::TestWithParam<TInvalidCase> {};

TEST_P(TableJsonInvalid, IsRefusedNamingThePlace) {
    const TInvalidCase& c = GetParam();
    std::string text = c.Text ? c.Text : "";
    if (c.Change) {
        TJson doc = TableToJson(false, SampleCharacters(false));
        c.Change(doc);
        text = JsonText(doc, false);
    }
    TCharacters read = SampleCharacters(true);
    const TCharacters before = read;
    const auto why = TableFromJson(text, read);
    ASSERT_TRUE(why);
    EXPECT_EQ(*why, c.Message);
    EXPECT_TRUE(SameTable(read, before));  // nothing half read
}

TJson& C3(TJson& Doc) {
    return Doc["characters"][3];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableJsonInvalid,
    ::testing::Values(
        TInvalidCase{"SyntaxErrorOnLine2", nullptr, "{\"characters\": [1,\n 2,, 3]}",
                     "line 2, column 4: syntax error while parsing value - unexpected ','; "
                     "expected '[', '{', or a literal"},
        TInvalidCase{"EmptyText", nullptr, "",
                     "line 1, column 1: syntax error while parsing value - unexpected end of "
                     "input; expected '[', '{', or a literal"},
        TInvalidCase{"Unterminated", nullptr, "{\"characters\": [",
                     "line 1, column 17: syntax error while parsing value - unexpected end of "
                     "input; expected '[', '{', or a literal"},
        TInvalidCase{"NotAnObject", nullptr, "[]", "the table: expected an object"},
        TInvalidCase{"NoCharacters", nullptr, "{\"hasCopierHeader\": false}",
                     "characters: missing"},
        TInvalidCase{"UnknownTopField", [](TJson& D) { D["version"] = 1; }, nullptr,
                     "version: unknown field"},
        TInvalidCase{"CharactersNotArray", [](TJson& D) { D["characters"] = 26; }, nullptr,
                     "characters: 26 is not an array"},
        TInvalidCase{"25Characters", [](TJson& D) { D["characters"].erase(25); }, nullptr,
                     "characters: 25 characters, expected 26"},
        TInvalidCase{"CharacterNotObject", [](TJson& D) { D["characters"][7] = "x"; }, nullptr,
                     "characters[7]: expected an object"},
        TInvalidCase{"WrongIndex",
                     [](TJson& D) {
                         C3(D)["index"] = 4;
                     },
                     nullptr, "characters[3].index: 4, expected 3"},
        TInvalidCase{"MissingPolygons", [](TJson& D) { C3(D).erase("polygons"); }, nullptr,
                     "characters[3].polygons: missing"},
        TInvalidCase{"UnknownCharacterField",
                     [](TJson& D) {
                         C3(D)["colour"] = 1;
                     },
                     nullptr, "characters[3].colour: unknown field"},
        TInvalidCase{"CornerNotAByte",
                     [](TJson& D) {
                         C3(D)["polygons"][1]["points"][2] = 300;
                     },
                     nullptr, "characters[3].polygons[1].points[2]: 300 is not a byte"},
        TInvalidCase{"NegativeParameter",
                     [](TJson& D) {
                         C3(D)["polygons"][0]["parameters"][3] = -1;
                     },
                     nullptr, "characters[3].polygons[0].parameters[3]: -1 is not a byte"},
        TInvalidCase{"FractionalByte",
                     [](TJson& D) {
                         C3(D)["unk1"][1] = 1.5;
                     },
                     nullptr, "characters[3].unk1[1]: 1.5 is not a byte"},
        TInvalidCase{"StringByte",
                     [](TJson& D) {
                         C3(D)["polygonsNumbers"][2][7] = "7";
                     },
                     nullptr, "characters[3].polygonsNumbers[2][7]: \"7\" is not a byte"},
        TInvalidCase{"HugeByte",
                     [](TJson& D) {
                         C3(D)["unk1"][0] = 18446744073709551615ull;
                     },
                     nullptr, "characters[3].unk1[0]: 18446744073709551615 is not a byte"},
        TInvalidCase{"CoordinateTooLarge",
                     [](TJson& D) {
                         C3(D)["points"][9][1] = 128;
                     },
                     nullptr, "characters[3].points[9][1]: 128 is not a coordinate (-128 to 127)"},
        TInvalidCase{"CoordinateTooSmall",
                     [](TJson& D) {
                         C3(D)["points"][0][0] = -129;
                     },
                     nullptr, "characters[3].points[0][0]: -129 is not a coordinate (-128 to 127)"},
        TInvalidCase{"VertexOfThree",
                     [](TJson& D) {
                         C3(D)["points"][2] = {1, 2, 3};
                     },
                     nullptr, "characters[3].points[2]: [1,2,3] is not a vertex [x, y]"},
        TInvalidCase{"TooManyVertices",
                     [](TJson& D) {
                         for (int k = 0; k < 119; ++k)
                             C3(D)["points"].push_back({0, 0});
                     },
                     nullptr,
                     "characters[3].points: 129 vertices, but a polygon corner can name only "
                     "vertices 0 to 127"},
        TInvalidCase{"CornerOfNoVertex",
                     [](TJson& D) {
                         C3(D)["polygons"][2]["points"][0] = 20;
                     },
                     nullptr,
                     "characters[3].polygons[2].points[0]: 20 names vertex 10, but the character "
                     "has 10 vertices"},
        TInvalidCase{"TwoCorners",
                     [](TJson& D) {
                         C3(D)["polygons"][1]["points"].erase(0);
                         C3(D)["polygons"][1]["parameters"].erase(0);
                     },
                     nullptr,
                     "characters[3].polygons[1].points: 2 corners, a polygon has 3 to 255"},
        TInvalidCase{"ParameterMissing",
                     [](TJson& D) {
                         C3(D)["polygons"][0]["parameters"].erase(0);
                     },
                     nullptr, "characters[3].polygons[0].parameters: 3 parameters for 4 corners"},
        TInvalidCase{"PolygonWithoutParameters",
                     [](TJson& D) {
                         C3(D)["polygons"][0].erase("parameters");
                     },
                     nullptr, "characters[3].polygons[0].parameters: missing"},
        TInvalidCase{"ElevenPolygons",
                     [](TJson& D) {
                         for (int k = 0; k < 8; ++k) {
                             C3(D)["polygons"].push_back(C3(D)["polygons"][1]);
                             C3(D)["polygonsNumbers"].push_back(C3(D)["polygonsNumbers"][1]);
                         }
                     },
                     nullptr, "characters[3].polygons: 11 polygons, at most 10"},
        TInvalidCase{"NumbersMissing",
                     [](TJson& D) {
                         C3(D)["polygonsNumbers"].erase(1);
                     },
                     nullptr, "characters[3].polygonsNumbers: 2 entries for 3 polygons"},
        TInvalidCase{"NumbersShort",
                     [](TJson& D) {
                         C3(D)["polygonsNumbers"][1].erase(7);
                     },
                     nullptr, "characters[3].polygonsNumbers[1]: 7 bytes, expected 8"},
        TInvalidCase{"Unk1Long",
                     [](TJson& D) {
                         C3(D)["unk1"].push_back(0);
                     },
                     nullptr, "characters[3].unk1: 4 bytes, expected 3"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Hostile documents: none crashes, takes unbounded memory or prints more than a short excerpt;
// each is refused naming its place.
struct THostileText {
    const char* Name;
    std::function<std::string()> Make;
    std::string Message;
};

void PrintTo(const THostileText& Case, std::ostream* Out) {
    *Out << Case.Name;
}

std::string Repeated(const std::string& Part, size_t Count) {
    std::string out;
    out.reserve(Part.size() * Count);
    for (size_t k = 0; k < Count; ++k)
        out += Part;
    return out;
}

std::string SampleText() {
    return JsonText(TableToJson(false, SampleCharacters(false)), false);
}

// The sample's text with Value in place of character 3's first unk1 byte.
std::string WithUnk1(const std::string& Value) {
    std::string text = SampleText();
    const size_t c3 = text.find("{\"index\": 3,");
    const size_t at = text.find("\"unk1\": [", c3) + 9;
    return text.substr(0, at) + Value + text.substr(text.find(',', at));
}

class TableJsonHostile : public ::testing::TestWithParam<THostileText> {};

TEST_P(TableJsonHostile, IsRefusedBriefly) {
    const THostileText& c = GetParam();
    TCharacters read = SampleCharacters(true);
    const TCharacters before = read;
    const auto why = TableFromJson(c.Make(), read);
    ASSERT_TRUE(why);
    EXPECT_EQ(*why, c.Message);
    EXPECT_LT(why->size(), 200u);
    EXPECT_TRUE(SameTable(read, before));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableJsonHostile,
    ::testing::Values(
        THostileText{"NumberOverflowsDouble", [] { return "{\"characters\":[1e400]}"; },
                     "line 1, column 16: 1e400 is too large a number"},
        THostileText{"NegativeNumberOverflowsInUnknownField",
                     [] { return "{\"x\": {\"y\":\n  -2e999}, \"characters\": []}"; },
                     "line 2, column 3: -2e999 is too large a number"},
        THostileText{"Nesting50000Deep",
                     [] {
                         return "{\"a\": " + Repeated("[", 50000) + Repeated("]", 50000) +
                                ", \"characters\": []}";
                     },
                     // "a" and 63 "[0]" name where the 65th level would open.
                     "a[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0..."
                     ": nested deeper than 64 levels"},
        THostileText{"VertexNested100000Deep",
                     [] {
                         return "{\"characters\": [{\"points\": [" + Repeated("[", 100000) +
                                Repeated("]", 100000) + "]}]}";
                     },
                     "characters[0].points[0][0][0][0][0][0][0][0][0][0][0][0][0][..."
                     ": nested deeper than 64 levels"},
        THostileText{"Nesting65IsRefused", [] { return Repeated("[", 65) + Repeated("]", 65); },
                     "[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]..."
                     ": nested deeper than 64 levels"},
        THostileText{"Nesting64IsParsed", [] { return Repeated("[", 64) + Repeated("]", 64); },
                     "the table: expected an object"},
        THostileText{"NulByteAfterTable", [] { return SampleText() + std::string("\0junk", 5); },
                     "line 1, column " + std::to_string(SampleText().size() + 1) + ": a NUL byte"},
        THostileText{"NulByteOnLine3", [] { return std::string("{\n\n  \0}", 7); },
                     "line 3, column 3: a NUL byte"},
        THostileText{"TopKeyGivenTwice", [] { return "{\"characters\": [], \"characters\": []}"; },
                     "the table: the field \"characters\" is given twice"},
        THostileText{"CharacterKeyGivenTwice",
                     [] {
                         std::string text = SampleText();
                         const size_t at = text.find("\"unk1\"", text.find("{\"index\": 3,"));
                         return text.insert(at, "\"unk1\": [1, 2, 3], ");
                     },
                     "characters[3]: the field \"unk1\" is given twice"},
        THostileText{"LongBadValueIsAnExcerpt",
                     [] { return WithUnk1("\"" + std::string(1000, 'x') + "\""); },
                     "characters[3].unk1[0]: \"" + std::string(59, 'x') + "... is not a byte"},
        THostileText{"LongArrayIsAnExcerpt",
                     [] { return WithUnk1("[" + Repeated("12345,", 10000) + "0]"); },
                     "characters[3].unk1[0]: [" + Repeated("12345,", 9) + "12345... is not a byte"},
        THostileText{"LongUnknownKeyIsAnExcerpt",
                     [] { return "{\"" + std::string(5000, 'k') + "\": 1, \"characters\": []}"; },
                     std::string(60, 'k') + "...: unknown field"},
        THostileText{"LongLiteralIsAnExcerpt",
                     [] { return "{\"characters\": " + std::string(100000, 't') + "}"; },
                     // The library's "last read" quotes the text back to the line's start.
                     "line 1, column 17: syntax error while parsing value - invalid literal; "
                     "last read: '\"characters\": tt'"},
        THostileText{"LongBadStringIsAnExcerpt",
                     [] { return "{\"characters\": \"" + std::string(100000, 's') + "\\q\"}"; },
                     "line 1, column 100018: syntax error while parsing value - invalid string: "
                     "forbidden character after backslash; last read: '\"" +
                         std::string(59, 's') + "...'"},
        THostileText{"FourMillionValues",
                     [] { return "{\"characters\": [" + Repeated("0,", 4000000) + "0]}"; },
                     "characters[3999998]: more than 4000000 values"},
        THostileText{"SixtyFiveFields",
                     [] {
                         std::string text = "{\"characters\": [{";
                         for (int k = 0; k < 65; ++k)
                             text += (k ? ", \"k" : "\"k") + std::to_string(k) + "\": 0";
                         return text + "}]}";
                     },
                     "characters[0]: more than 64 fields"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
