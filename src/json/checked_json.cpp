/*
 * Parses JSON text under limits by passing the library's SAX events through a checking builder, so
 * a document is refused at the event that breaks a rule and not after it has been built.
 * ParseJsonChecked looks for a NUL byte first and then runs the parse; a handler that returns
 * false stops it. The stack of open containers in Levels serves both the depth limit and the place
 * named in a message. The result reaches the caller only after the whole text has passed.
 */
#include "json/checked_json.h"

#include <algorithm>
#include <cstring>
#include <vector>

using TJson = nlohmann::ordered_json;

namespace {

constexpr size_t ExcerptLength = 60;

// "line 3, column 7" of the byte at Offset (lines and columns from 1).
std::string PlaceOf(const std::string& Text, size_t Offset) {
    // An offset past the end counts as the end, so the iterator arithmetic below stays inside the
    // text.
    Offset = std::min(Offset, Text.size());
    const size_t line =
        1 + static_cast<size_t>(
                std::count(Text.begin(), Text.begin() + static_cast<std::ptrdiff_t>(Offset), '\n'));
    const size_t lineStart = Offset == 0 ? 0 : Text.rfind('\n', Offset - 1);
    const size_t column =
        lineStart == std::string::npos || Offset == 0 ? Offset + 1 : Offset - lineStart;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The library's message from its place on, with the text it last read cut short.
std::string LibraryMessage(const std::string& What) {
    std::string message = What;
    const std::string marker = "parse error at ";
    if (const size_t at = message.find(marker); at != std::string::npos)
        message = message.substr(at + marker.size());
    const std::string lastRead = "last read: '";
    if (const size_t at = message.find(lastRead); at != std::string::npos) {
        const size_t from = at + lastRead.size();
        // With no closing quote this finds the opening one at from - 1, and the message stays as
        // it is.
        const size_t to = message.rfind('\'');
        if (to != std::string::npos && to >= from)
            message = message.substr(0, from) + Excerpt(message.substr(from, to - from)) +
                      message.substr(to);
    }
    return message;
}

// Builds the document as the library's own builder does, checking each event first. The
// place of an event is kept as the path of open containers.
class TCheckedBuilder {
public:
    TCheckedBuilder(TJson& Result, const TJsonLimits& Limits, const std::string& Text)
        : Dom(Result, false), Limits(Limits), Text(Text) {}

    std::string Error;

    // The && chain stops at the first refusal: Value counts and may refuse, Dom stores, and Done
    // moves the parent's index on last.
    bool null() { return Value() && Dom.null() && Done(); }
    bool boolean(bool V) { return Value() && Dom.boolean(V) && Done(); }
    bool number_integer(TJson::number_integer_t V) {
        return Value() && Dom.number_integer(V) && Done();
    }
    bool number_unsigned(TJson::number_unsigned_t V) {
        return Value() && Dom.number_unsigned(V) && Done();
    }
    bool number_float(TJson::number_float_t V, const TJson::string_t& S) {
        return Value() && Dom.number_float(V, S) && Done();
    }
    bool string(TJson::string_t& V) { return Value() && Dom.string(V) && Done(); }
    bool binary(TJson::binary_t& V) { return Value() && Dom.binary(V) && Done(); }

    // Done is left to the matching end event, so while a container is open its parent's index
    // still names it.
    bool start_object(std::size_t Size) { return Open(true) && Dom.start_object(Size); }
    bool start_array(std::size_t Size) { return Open(false) && Dom.start_array(Size); }
    bool end_object() { return Close() && Dom.end_object() && Done(); }
    bool end_array() { return Close() && Dom.end_array() && Done(); }

    bool key(TJson::string_t& Key) {
        TLevel& level = Levels.back();
        // As a depth this leaves out the innermost level, so the messages name the object that
        // holds the key and not a field of it.
        const size_t object = Levels.size() - 1;
        if (std::find(level.Keys.begin(), level.Keys.end(), Key) != level.Keys.end())
            return Fail(PathOf(object), "the field \"" + Excerpt(Key) + "\" is given twice");
        if (level.Keys.size() >= Limits.MaxFields)
            return Fail(PathOf(object),
                        "more than " + std::to_string(Limits.MaxFields) + " fields");
        // The last key stored is the one PathOf takes as the field whose value comes next.
        level.Keys.push_back(Key);
        return Dom.key(Key);
    }

    bool parse_error(std::size_t Position, const std::string& Token,
                     const nlohmann::detail::exception& Exception) {
        // For a number out of range the library's position lies after the token, so the token's
        // length is taken off to reach its start; the min keeps that from wrapping.
        if (Error.empty()) {
            if (Exception.id == 406)  // out_of_range: a number no double holds
                Error = PlaceOf(Text, Position - std::min(Position, Token.size())) + ": " +
                        Excerpt(Token) + " is too large a number";
            else
                Error = LibraryMessage(Exception.what());
        }
        return false;
    }

private:
    struct TLevel {
        bool Object;
        // Finished values, which is also the index of the current one; counted for arrays only.
        size_t Items = 0;
        std::vector<std::string> Keys;
    };

    nlohmann::detail::json_sax_dom_parser<TJson> Dom;
    // Limits and Text are references, so the builder must not outlive what it was given.
    const TJsonLimits& Limits;
    const std::string& Text;
    std::vector<TLevel> Levels;
    // Counts containers as well as plain values over the whole document; keys are not counted.
    size_t Values = 0;

    bool Fail(const std::string& Place, const std::string& Why) {
        Error = (Place.empty() ? std::string(Limits.Document) : Excerpt(Place)) + ": " + Why;
        return false;
    }

    // The place of the container at Depth in Levels ("characters[3].points" for the array
    // there); the place of the next value at Levels.size().
    std::string PathOf(size_t Depth) const {
        std::string path;
        for (size_t k = 0; k < Depth; ++k) {
            const TLevel& level = Levels[k];
            if (level.Object)
                path += (path.empty() ? "" : ".") + Excerpt(level.Keys.back());
            else
                path += "[" + std::to_string(level.Items) + "]";
        }
        return path;
    }
    std::string Path() const { return PathOf(Levels.size()); }

    bool Value() {
        // Counts before comparing, so with MaxValues 4 the fifth value is refused.
        if (++Values > Limits.MaxValues)
            return Fail(Path(), "more than " + std::to_string(Limits.MaxValues) + " values");
        return true;
    }
    bool Open(bool Object) {
        if (!Value())
            return false;
        // Compared before the push: with MaxDepth 64 the 65th nested container is refused.
        if (Levels.size() >= Limits.MaxDepth)
            return Fail(Path(),
                        "nested deeper than " + std::to_string(Limits.MaxDepth) + " levels");
        Levels.push_back({Object, 0, {}});
        return true;
    }
    bool Close() {
        // The level has to go before Done runs, so that Done counts the closed container in its
        // parent.
        Levels.pop_back();
        return true;
    }
    bool Done() {
        if (!Levels.empty() && !Levels.back().Object)
            ++Levels.back().Items;
        return true;
    }
};

}  // namespace

std::string Excerpt(const std::string& Text) {
    if (Text.size() <= ExcerptLength)
        return Text;
    size_t cut = ExcerptLength;
    // Text[cut] is the first byte left out. While it is a continuation byte the cut moves back, so
    // a two-byte character at 59 and 60 is dropped whole and 59 bytes stay.
    while (cut > 0 && (static_cast<unsigned char>(Text[cut]) & 0xC0) == 0x80)
        --cut;  // not inside a UTF-8 sequence
    return Text.substr(0, cut) + "...";
}

std::optional<std::string> ParseJsonChecked(const std::string& Text, TJson& Document,
                                            const TJsonLimits& Limits) {
    // The library reads a NUL as the end of the text and would ignore what follows.
    if (const void* nul = std::memchr(Text.data(), '\0', Text.size()))
        return PlaceOf(Text, static_cast<size_t>(static_cast<const char*>(nul) - Text.data())) +
               ": a NUL byte";
    TJson result;
    TCheckedBuilder builder(result, Limits, Text);
    // The last argument asks for strict parsing: anything but whitespace after the document is an
    // error.
    if (!TJson::sax_parse(Text, &builder, TJson::input_format_t::json, true))
        return builder.Error.empty() ? std::string("the text is no JSON document") : builder.Error;
    Document = std::move(result);
    return std::nullopt;
}
