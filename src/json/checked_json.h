#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// Bounds on a document read from a file nobody vouches for: its nesting, its number of values
// and of fields in one object. Past them the parse stops at once, before the memory and time
// a hostile document would take.
struct TJsonLimits {
    size_t MaxDepth = 64;
    size_t MaxValues = 4000000;
    size_t MaxFields = 64;
    // How messages name the document as a whole.
    const char* Document = "the table";
};

// Parses Text into Document. Refused, with the place: text that is no JSON ("line 2, column 4:
// syntax error ..."), a NUL byte anywhere ("line 1, column 9: a NUL byte"), a number too large
// for a double, a key given twice in one object ("characters[3]: the field \"points\" is given
// twice"), and a document past the limits. Every value quoted in a message is an excerpt.
// On failure Document is unchanged.
std::optional<std::string> ParseJsonChecked(const std::string& Text,
                                            nlohmann::ordered_json& Document,
                                            const TJsonLimits& Limits = {});

// At most 60 characters of Text, then "..." when there was more.
std::string Excerpt(const std::string& Text);
