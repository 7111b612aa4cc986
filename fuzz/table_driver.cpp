/*
 * Puts one text through parsing, import, dump and a second import, and returns the first broken
 * rule or nothing. A text refused by the parser or the importer is judged by its message, and
 * after an import refusal by the untouched image too. An accepted one is compared with the sample
 * image outside the character region, then its own dump must import without changing a byte. The
 * sample image is built once and copied for every input.
 */
#include "table_driver.h"

#include <algorithm>

#include "json/checked_json.h"
#include "json/json_text.h"
#include "json/table_import_json.h"
#include "json/table_json.h"
#include "model/character_table.h"
#include "model/rom_layout.h"
#include "rom/bitstream.h"
#include "sample/sample_rom.h"

namespace {

// Longer than any message of the reader: it quotes excerpts only.
constexpr size_t MaxMessage = 400;

// Shared by both refusal paths; nothing means the refusal itself is in order, which ends the input
// as a pass.
std::optional<std::string> CheckRefusal(const std::string& Message) {
    if (Message.empty())
        return "a refusal without a reason";
    if (Message.size() > MaxMessage)
        return "a refusal of " + std::to_string(Message.size()) + " characters";
    return std::nullopt;
}

}  // namespace

const std::vector<uint8_t>& TableFuzzImage() {
    static const std::vector<uint8_t> image = BuildSampleRom();
    return image;
}

std::optional<std::string> CheckTableInput(const uint8_t* Data, size_t Size) {
    if (Size > MaxTableTextSize)
        return std::nullopt;  // refused before it is read
    const std::vector<uint8_t>& image = TableFuzzImage();
    nlohmann::ordered_json document;
    if (auto why =
            ParseJsonChecked(std::string(reinterpret_cast<const char*>(Data), Size), document))
        return CheckRefusal(*why);

    TBitStream rom;
    rom.Assign(image);
    if (auto refusal = ImportTableDocument(rom, false, document)) {
        // Compared before the message is judged, so a changed image is the failure reported even
        // when the message is bad too.
        if (rom.Bytes() != image)
            return "a refusal changed the image: " + refusal->Message;
        return CheckRefusal(refusal->Message);
    }
    const std::vector<uint8_t>& result = rom.Bytes();
    // Must come before the comparisons below: std::equal with three iterators takes the second
    // range to be long enough.
    if (result.size() != image.size())
        return std::string("the image changed its size");
    const auto from = static_cast<std::ptrdiff_t>(PointerTableOffset(false));
    const auto to = static_cast<std::ptrdiff_t>(CharacterRegionEnd(false));
    if (!std::equal(image.begin(), image.begin() + from, result.begin()) ||
        !std::equal(image.begin() + to, image.end(), result.begin() + to))
        return std::string("a byte outside the character region changed");

    TCharacters table{};
    ReadCharacters(rom, false, table);
    const std::string text = JsonText(TableToJson(false, table), false);
    nlohmann::ordered_json again;
    if (auto why = ParseJsonChecked(text, again))
        return "the result's dump does not parse: " + *why;
    TBitStream copy;
    copy.Assign(result);
    if (auto refusal = ImportTableDocument(copy, false, again))
        return "the result's own dump is refused: " + refusal->Message;
    // Compared with the result, not the sample: the input may well have changed the region, but
    // importing the same table again must change nothing.
    if (copy.Bytes() != result)
        return std::string("the result's own dump changes it");
    return std::nullopt;
}
