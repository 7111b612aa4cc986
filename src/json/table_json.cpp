/*
 * Turns character records into JSON and back, checking the fields on the way in. RecordFields
 * builds the four record fields for table and single-character output and also serves AsDumped, so
 * "unchanged" follows the printed form. Reading goes down from Character through Polygon, Vertex
 * and Bytes to Integer, each given the path of its value. The first fault throws TInvalid, which
 * TableFromDocument and CharacterFromJson catch and return as a message. The caller's record is
 * assigned only once reading has succeeded.
 */
#include "json/table_json.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "json/checked_json.h"
#include "model/polygon_tables.h"
#include "model/record_limits.h"
#include "model/rom_layout.h"

using TJson = nlohmann::ordered_json;

namespace {

// Some messages below spell these limits out as text, so a changed limit needs its message changed
// with it.
constexpr size_t MaxVertices = RecordLimits::MaxVertices;
constexpr size_t MaxPolygons = RecordLimits::MaxPolygons;
constexpr size_t MinCorners = RecordLimits::MinCorners;
constexpr size_t MaxCorners = RecordLimits::MaxCorners;
constexpr size_t MaxCount = 255;  // a count byte

// A refusal that names the place in the document (empty: the whole document); thrown inside
// the reader only.
struct TInvalid {
    std::string Path;
    std::string Why;
    std::string Message(const char* Document) const {
        return (Path.empty() ? std::string(Document) : Path) + ": " + Why;
    }
};

[[noreturn]] void Fail(const std::string& Path, const std::string& Why) {
    throw TInvalid{Path, Why};
}

std::string Field(const std::string& Path, const std::string& Key) {
    // At the top level the key stands alone, so a path does not begin with a dot.
    return Path.empty() ? Key : Path + "." + Key;
}

std::string Item(const std::string& Path, size_t Index) {
    return Path + "[" + std::to_string(Index) + "]";
}

const TJson& Array(const TJson& Value, const std::string& Path) {
    if (!Value.is_array())
        Fail(Path, Excerpt(Value.dump()) + " is not an array");
    return Value;
}

// Checks that Value is an object with exactly the Required keys and at most the Optional ones.
const TJson& Object(const TJson& Value, const std::string& Path,
                    std::initializer_list<const char*> Required,
                    std::initializer_list<const char*> Optional = {}) {
    if (!Value.is_object())
        Fail(Path, "expected an object");
    // The readers index required keys through a const reference, which the library permits only
    // for keys that exist, so this check has to come before any such lookup.
    for (const char* key : Required)
        if (!Value.contains(key))
            Fail(Field(Path, key), "missing");
    for (auto item = Value.begin(); item != Value.end(); ++item) {
        bool known = false;
        for (const auto list : {Required, Optional})
            for (const char* key : list)
                known = known || item.key() == key;
        if (!known)
            Fail(Field(Path, Excerpt(item.key())), "unknown field");
    }
    return Value;
}

// An integer from Low to High; What names the kind in the message ("a byte").
int64_t Integer(const TJson& Value, const std::string& Path, int64_t Low, int64_t High,
                const char* What) {
    // True for signed and unsigned integers alike; a number written as 3.0 is a float and falls
    // through to the refusal.
    if (Value.is_number_integer()) {
        // An unsigned value is compared as uint64_t, so 18446744073709551615 cannot turn into -1
        // and pass as a coordinate. Low needs no test there, because the callers pass 0 or -128.
        const bool inRange = Value.is_number_unsigned()
                                 ? Value.get<uint64_t>() <= static_cast<uint64_t>(High)
                                 : Value.get<int64_t>() >= Low && Value.get<int64_t>() <= High;
        if (inRange)
            return Value.get<int64_t>();
    }
    // Fail does not return, so the function needs no value on this path.
    Fail(Path, Excerpt(Value.dump()) + " is not " + What);
}

uint8_t Byte(const TJson& Value, const std::string& Path) {
    return static_cast<uint8_t>(Integer(Value, Path, 0, 255, "a byte"));
}

// An array of exactly Count bytes into Out.
void Bytes(const TJson& Value, const std::string& Path, uint8_t* Out, size_t Count) {
    const TJson& bytes = Array(Value, Path);
    // The length is settled before the first write, so Out needs room for Count bytes and no more.
    // A bad byte later on leaves the earlier ones written.
    if (bytes.size() != Count)
        Fail(Path, std::to_string(bytes.size()) + " bytes, expected " + std::to_string(Count));
    for (size_t k = 0; k < Count; ++k)
        Out[k] = Byte(bytes[k], Item(Path, k));
}

TShortPoint Vertex(const TJson& Value, const std::string& Path) {
    if (!Value.is_array() || Value.size() != 2)
        Fail(Path, Excerpt(Value.dump()) + " is not a vertex [x, y]");
    const char* what = "a coordinate (-128 to 127)";
    // Items of a brace list are evaluated from left to right, so a bad x is reported before a bad
    // y.
    return {static_cast<int8_t>(Integer(Value[0], Item(Path, 0), -128, 127, what)),
            static_cast<int8_t>(Integer(Value[1], Item(Path, 1), -128, 127, what))};
}

TPolygon Polygon(const TJson& Value, const std::string& Path, int Character, int Index,
                 size_t Vertices, TFigureCheck Check) {
    const bool edited = Check == TFigureCheck::Edited;
    Object(Value, Path, {"points", "parameters"});
    const std::string cornersPath = Field(Path, "points");
    const TJson& corners = Array(Value["points"], cornersPath);
    // The upper bound holds in both modes, because the size is stored in the one-byte PointsCount
    // below.
    if (corners.size() < (edited ? MinCorners : 0) || corners.size() > MaxCorners)
        Fail(cornersPath, std::to_string(corners.size()) + " corners, a polygon has " +
                              (edited ? "3" : "0") + " to 255");
    TPolygon polygon;
    // The name and both indexes come from the position in the table, not from the document.
    polygon.Name = PolygonName(Index);
    polygon.CharacterIndex = Character;
    polygon.PolygonIndex = Index;
    polygon.PointsCount = static_cast<uint8_t>(corners.size());
    polygon.Points.resize(corners.size());
    for (size_t k = 0; k < corners.size(); ++k) {
        const std::string path = Item(cornersPath, k);
        const uint8_t corner = Byte(corners[k], path);
        // The upper seven bits of a corner name the vertex: 7 gives 7 >> 1 = 3, which needs at
        // least 4 vertices. The low bit plays no part in this check but stays in the stored byte.
        if (edited && static_cast<size_t>(corner >> 1) >= Vertices)
            Fail(path, std::to_string(corner) + " names vertex " + std::to_string(corner >> 1) +
                           ", but the character has " + std::to_string(Vertices) + " vertices");
        polygon.Points[k] = corner;
    }
    polygon.Parameters.resize(corners.size());
    const std::string parametersPath = Field(Path, "parameters");
    const TJson& parameters = Array(Value["parameters"], parametersPath);
    // Bytes would refuse a wrong length too; testing here first lets the message compare
    // parameters with corners.
    if (parameters.size() != corners.size())
        Fail(parametersPath, std::to_string(parameters.size()) + " parameters for " +
                                 std::to_string(corners.size()) + " corners");
    Bytes(parameters, parametersPath, polygon.Parameters.data(), polygon.Parameters.size());
    return polygon;
}

// The fields dump prints for a record, in its order.
TJson RecordFields(const TCharacter& C) {
    // Starting from an empty array makes a record without vertices print [] and not null.
    TJson points = TJson::array();
    for (const TShortPoint& p : C.Points)
        points.push_back({p.X, p.Y});
    TJson polygons = TJson::array();
    for (const TPolygon& g : C.Polygons)
        polygons.push_back({{"points", g.Points}, {"parameters", g.Parameters}});
    // A brace list made up of pairs that start with a string becomes a JSON object, and
    // ordered_json keeps the pairs in this order.
    return {{"points", std::move(points)},
            {"polygons", std::move(polygons)},
            {"unk1", C.Unk1},
            {"polygonsNumbers", C.PolygonsNumbers}};
}

// Whether Value gives exactly the fields dump prints for Record.
bool AsDumped(const TJson& Value, const TCharacter& Record) {
    // Only the four record fields are compared, so "index" and "address" have no say. Value must
    // already have passed Object, since its keys are looked up without a test.
    const TJson fields = RecordFields(Record);
    for (auto item = fields.begin(); item != fields.end(); ++item)
        if (Value[item.key()] != item.value())
            return false;
    return true;
}

// Character Index of a table (Index < 0: a character on its own, whose "index" is not read).
TCharacter Character(const TJson& Value, const std::string& Path, int Index,
                     const TCharacter* Image, TFigureCheck Check = TFigureCheck::Edited) {
    const bool edited = Check == TFigureCheck::Edited;
    Object(Value, Path, {"points", "polygons", "unk1", "polygonsNumbers"}, {"index", "address"});
    // Runs before the image shortcut, so a wrong index is refused even for an unchanged character.
    // The type is tested as well because the library finds 3 and 3.0 equal.
    if (Index >= 0 && Value.contains("index") &&
        !(Value["index"].is_number_integer() && Value["index"] == TJson(Index)))
        Fail(Path + ".index",
             Excerpt(Value["index"].dump()) + ", expected " + std::to_string(Index));
    // What the image holds is taken as it stands, even a record no edit could make (a damaged
    // one included), so that dump then import gives back every image dump reads.
    if (Image != nullptr && AsDumped(Value, *Image)) {
        // The counts come along with the copy, and none of the edit limits below are applied to
        // it.
        TCharacter same = *Image;
        // The copy brings the image's address with it, while records are handed back with Address
        // 0.
        same.Address = 0;
        return same;
    }

    TCharacter c;
    const std::string pointsPath = Field(Path, "points");
    const TJson& points = Array(Value["points"], pointsPath);
    // The editor's limit comes first with its own message; the test against 255 then protects the
    // count byte for AsRecorded.
    if (edited && points.size() > MaxVertices)
        Fail(pointsPath, std::to_string(points.size()) +
                             " vertices, but a polygon corner can name only vertices 0 to 127");
    if (points.size() > MaxCount)
        Fail(pointsPath, std::to_string(points.size()) + " vertices, a record holds at most 255");
    c.PointsCount = static_cast<uint8_t>(points.size());
    for (size_t v = 0; v < points.size(); ++v)
        c.Points.push_back(Vertex(points[v], Item(pointsPath, v)));

    const std::string polygonsPath = Field(Path, "polygons");
    const TJson& polygons = Array(Value["polygons"], polygonsPath);
    // Tested before the loop, so an overlong list is refused without reading its polygons and the
    // count fits its byte.
    if (polygons.size() > (edited ? MaxPolygons : MaxCount))
        Fail(polygonsPath,
             std::to_string(polygons.size()) + " polygons, at most " + (edited ? "10" : "255"));
    c.PolygonsCount = static_cast<uint8_t>(polygons.size());
    // A character on its own has Index -1, and max turns that into character index 0 for its
    // polygons. The vertex count goes along so that corners can be checked against it.
    for (size_t k = 0; k < polygons.size(); ++k)
        c.Polygons.push_back(Polygon(polygons[k], Item(polygonsPath, k), std::max(Index, 0),
                                     static_cast<int>(k), points.size(), Check));

    // The expected length is taken from the record's own array, so the two cannot disagree.
    Bytes(Value["unk1"], Field(Path, "unk1"), c.Unk1.data(), c.Unk1.size());

    const std::string numbersPath = Field(Path, "polygonsNumbers");
    const TJson& numbers = Array(Value["polygonsNumbers"], numbersPath);
    // Every polygon needs its own row: 4 polygons with 3 rows are refused here.
    if (numbers.size() != polygons.size())
        Fail(numbersPath, std::to_string(numbers.size()) + " entries for " +
                              std::to_string(polygons.size()) + " polygons");
    // The rows must exist before Bytes writes 8 bytes into each.
    c.PolygonsNumbers.resize(numbers.size());
    for (size_t k = 0; k < numbers.size(); ++k)
        Bytes(numbers[k], Item(numbersPath, k), c.PolygonsNumbers[k].data(), 8);
    return c;
}

}  // namespace

TJson TableToJson(bool HasCopierHeader, const TCharacters& Characters) {
    TJson characters = TJson::array();
    for (int i = 0; i < CharacterCount; ++i) {
        const TCharacter& c = Characters[static_cast<size_t>(i)];
        // These two go in first so that they print ahead of the record fields, as ordered_json
        // keeps insertion order.
        TJson character = {{"index", i}, {"address", c.Address}};
        TJson fields = RecordFields(c);
        for (auto& [key, value] : fields.items())
            character[key] = std::move(value);
        characters.push_back(std::move(character));
    }
    return {{"hasCopierHeader", HasCopierHeader},
            {"pointerTableOffset", PointerTableOffset(HasCopierHeader)},
            {"characters", std::move(characters)}};
}

std::optional<std::string> TableFromDocument(const TJson& Document, TCharacters& Records,
                                             const TCharacters* Image) {
    try {
        Object(Document, "", {"characters"}, {"hasCopierHeader", "pointerTableOffset"});
        const TJson& characters = Array(Document["characters"], "characters");
        if (characters.size() != CharacterCount)
            Fail("characters", std::to_string(characters.size()) + " characters, expected 26");
        // Filled apart from the caller's table, so a refusal at the last character leaves Records
        // as it was.
        TCharacters records{};
        for (int i = 0; i < CharacterCount; ++i) {
            const auto at = static_cast<size_t>(i);
            // A character is compared only with the image record at its own position; the same
            // figure moved to another position is checked as an edit.
            records[at] = Character(characters[at], Item("characters", at), i,
                                    Image != nullptr ? &(*Image)[at] : nullptr);
        }
        Records = std::move(records);
    } catch (const TInvalid& invalid) {
        // Only the reader's own refusals become a message; other exceptions pass on to the caller.
        return invalid.Message("the table");
    }
    return std::nullopt;
}

std::optional<std::string> TableFromJson(const std::string& Text, TCharacters& Records,
                                         const TCharacters* Image) {
    TJson document;
    // The default limits also call the document "the table", so parse errors and field errors name
    // it alike.
    if (auto why = ParseJsonChecked(Text, document))
        return why;
    return TableFromDocument(document, Records, Image);
}

TJson CharacterToJson(const TCharacter& Character) {
    return RecordFields(Character);
}

std::optional<std::string> CharacterFromJson(const std::string& Text, TCharacter& Figure,
                                             TFigureCheck Check) {
    // Only the name used in messages changes; the depth, value and field limits keep their
    // defaults.
    TJsonLimits limits;
    limits.Document = "the character";
    TJson document;
    if (auto why = ParseJsonChecked(Text, document, limits))
        return why;
    try {
        // Index -1 leaves a given "index" unread, and without an image there is no record to take
        // as it stands, so Check alone decides the limits.
        Figure = Character(document, "", -1, nullptr, Check);
    } catch (const TInvalid& invalid) {
        return invalid.Message(limits.Document);
    }
    return std::nullopt;
}
