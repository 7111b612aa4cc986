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

}  // namespace
