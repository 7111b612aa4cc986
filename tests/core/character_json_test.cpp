// One character as JSON, as Copy Character puts it on the clipboard and Paste Character reads
// it: dump's per-character shape, checked as import checks a character that changed, or, for a
// record copied from an image, taken as it stands.

#include <gtest/gtest.h>

#include "json/table_json.h"
#include "sample/sample_rom.h"

namespace {

using TJson = nlohmann::ordered_json;

// A triangle with one polygon, in the clipboard's shape.
const char* const Triangle =
    R"({"points": [[0, -20], [20, 20], [-20, 20]], "polygons": [{"points": [0, 2, 4],)"
    R"( "parameters": [33, 33, 33]}], "unk1": [1, 2, 3], "polygonsNumbers": [[0, 1, 2, 3, 4, 5,)"
    R"( 6, 7]]})";

// Takes the sample characters, with and without a copier header, through CharacterToJson, text and
// CharacterFromJson. The header shifts the records' addresses and so gives a second table to try.
TEST(CharacterJson, HasExactlyTheFourKeysAndReadsBack) {
    for (bool header : {false, true}) {
        const TCharacters table = SampleCharacters(header);
        for (int i = 0; i < CharacterCount; ++i) {
            const TJson json = CharacterToJson(table[i]);
            std::vector<std::string> keys;
            // The JSON type keeps insertion order, so this comparison fixes the order of the keys
            // as well as their names.
            for (const auto& item : json.items())
                keys.push_back(item.key());
            EXPECT_EQ(keys,
                      (std::vector<std::string>{"points", "polygons", "unk1", "polygonsNumbers"}));
            TCharacter read;
            // CharacterFromJson returns an empty optional on success and the reason for refusal
            // otherwise, hence the ASSERT_FALSE. It is handed the dumped text rather than the JSON
            // object, so parsing is part of the round trip.
            ASSERT_FALSE(CharacterFromJson(json.dump(), read)) << i;
            EXPECT_EQ(read.ToArray(), table[i].ToArray()) << i;
            // The address is not among the four keys, so the character read back keeps the default
            // 0 although the one in the table had a real address.
            EXPECT_EQ(read.Address, 0);
        }
    }
}

TEST(CharacterJson, ReadsTheBytesOfTheRecord) {
    TCharacter read;
    ASSERT_FALSE(CharacterFromJson(Triangle, read));
    // Worked out by hand: counts, vertices, the polygon's corners and parameters, unk1, numbers.
    const std::vector<uint8_t> bytes = {3,  0,  0xEC, 20, 20, 0xEC, 20, 1, 3, 0, 2, 4, 33,
                                        33, 33, 1,    2,  3,  0,    1,  2, 3, 4, 5, 6, 7};
    EXPECT_EQ(read.ToArray(), bytes);
}

TEST(CharacterJson, IndexAndAddressOfADumpedCharacterAreNotRead) {
    std::string text = Triangle;
    // Position 1 is just behind the opening brace, so the two extra fields come first, where dump
    // puts them. They are the exception to the rule that an unknown field is refused.
    text.insert(1, R"("index": 17, "address": 5, )");
    TCharacter read;
    EXPECT_FALSE(CharacterFromJson(text, read));
    EXPECT_EQ(read.Address, 0);
}

struct TRefusalCase {
    const char* Name;
    const char* Text;
    TFigureCheck Check;
    const char* Message;  // nullptr: accepted
};

void PrintTo(const TRefusalCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class CharacterJsonRefusal : public ::testing::TestWithParam<TRefusalCase> {};

TEST_P(CharacterJsonRefusal, NamesThePlace) {
    const TRefusalCase& c = GetParam();
    // The target starts as a filled sample character, not an empty one, so a refusal that had
    // already stored some of its fields would show up in the comparison below.
    TCharacter read = SampleCharacters(false)[4];
    const TCharacter before = read;
    const auto why = CharacterFromJson(c.Text, read, c.Check);
    if (c.Message == nullptr) {
        EXPECT_FALSE(why) << *why;
        return;
    }
    // Must be an ASSERT: the next line dereferences the optional, which is undefined when it is
    // empty.
    ASSERT_TRUE(why);
    EXPECT_EQ(*why, c.Message);
    EXPECT_EQ(read.ToArray(), before.ToArray());  // untouched
}

constexpr auto Edited = TFigureCheck::Edited;
constexpr auto AsRecorded = TFigureCheck::AsRecorded;

// Three vertices and one polygon of Corners and Parameters.
#define FIGURE(Corners, Parameters)                                                   \
    R"({"points": [[0, 0], [1, 1], [2, 2]], "polygons": [{"points": )" Corners        \
    R"(, "parameters": )" Parameters R"(}], "unk1": [0, 0, 0], "polygonsNumbers": [)" \
    R"([0, 0, 0, 0, 0, 0, 0, 0]]})"

// Edited and AsRecorded differ in what they let through. Two corners, or corner 10 in a character
// of three vertices (10 / 2 = vertex 5), are refused for an edit and accepted as recorded. Array
// lengths that contradict each other, such as 2 parameters for 3 corners, are refused even as
// recorded, since the record's layout has one parameter per corner and one numbers entry per
// polygon.
INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterJsonRefusal,
    ::testing::Values(
        TRefusalCase{"NotAnObject", "[]", Edited, "the character: expected an object"},
        TRefusalCase{"MissingUnk1", R"({"points": [], "polygons": [], "polygonsNumbers": []})",
                     Edited, "unk1: missing"},
        TRefusalCase{"UnknownField",
                     R"({"points": [], "polygons": [], "unk1": [0, 0, 0], "polygonsNumbers": [],)"
                     R"( "colour": 1})",
                     Edited, "colour: unknown field"},
        TRefusalCase{"GivenTwice",
                     R"({"points": [], "points": [], "polygons": [], "unk1": [0, 0, 0],)"
                     R"( "polygonsNumbers": []})",
                     Edited, "the character: the field \"points\" is given twice"},
        TRefusalCase{"CornerNotAByte", FIGURE("[0, 300, 4]", "[0, 0, 0]"), Edited,
                     "polygons[0].points[1]: 300 is not a byte"},
        TRefusalCase{"CoordinateOutOfRange",
                     R"({"points": [[0, 128]], "polygons": [], "unk1": [0, 0, 0],)"
                     R"( "polygonsNumbers": []})",
                     Edited, "points[0][1]: 128 is not a coordinate (-128 to 127)"},
        TRefusalCase{"TwoCorners", FIGURE("[0, 2]", "[0, 0]"), Edited,
                     "polygons[0].points: 2 corners, a polygon has 3 to 255"},
        TRefusalCase{"TwoCornersAsRecorded", FIGURE("[0, 2]", "[0, 0]"), AsRecorded, nullptr},
        TRefusalCase{"CornerNamesNoVertex", FIGURE("[0, 2, 10]", "[0, 0, 0]"), Edited,
                     "polygons[0].points[2]: 10 names vertex 5, but the character has 3 "
                     "vertices"},
        TRefusalCase{"CornerNamesNoVertexAsRecorded", FIGURE("[0, 2, 10]", "[0, 0, 0]"), AsRecorded,
                     nullptr},
        TRefusalCase{"ParametersShort", FIGURE("[0, 2, 4]", "[0, 0]"), AsRecorded,
                     "polygons[0].parameters: 2 parameters for 3 corners"},
        TRefusalCase{"NumbersMissing",
                     R"({"points": [], "polygons": [{"points": [], "parameters": []}],)"
                     R"( "unk1": [0, 0, 0], "polygonsNumbers": []})",
                     AsRecorded, "polygonsNumbers: 0 entries for 1 polygons"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(CharacterJson, SyntaxErrorsNameLineAndColumn) {
    TCharacter read;
    const auto why = CharacterFromJson("{\"points\": [\n  [1, 2,]]}", read);
    ASSERT_TRUE(why);
    EXPECT_EQ(why->rfind("line 2, column ", 0), 0u) << *why;
    // Empty text, text that breaks off, plain words, and two documents in a row: the last shows
    // that anything behind the first value is refused too.
    for (const char* text : {"", "{\"points\": [", "Character 3", "{} {}"})
        EXPECT_TRUE(CharacterFromJson(text, read)) << text;
}

// Takes one text through both checks. The limit of 10 polygons applies to an edit, which is also
// what CharacterFromJson assumes when no check is passed.
TEST(CharacterJson, ElevenPolygonsAreAnEditOnlyAsRecorded) {
    TJson doc = TJson::parse(Triangle);
    for (int k = 0; k < 10; ++k) {
        doc["polygons"].push_back(doc["polygons"][0]);
        // Both arrays grow together to 1 + 10 = 11 entries. Otherwise the mismatch between them
        // would be a second reason to refuse, and the AsRecorded call below would fail.
        doc["polygonsNumbers"].push_back(doc["polygonsNumbers"][0]);
    }
    TCharacter read;
    const auto why = CharacterFromJson(doc.dump(), read);
    ASSERT_TRUE(why);
    EXPECT_EQ(*why, "polygons: 11 polygons, at most 10");
    EXPECT_FALSE(CharacterFromJson(doc.dump(), read, AsRecorded));
    EXPECT_EQ(read.PolygonsCount, 11);
}

}  // namespace
