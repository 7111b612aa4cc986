#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "model/character.h"

// The character table as JSON, in the shape polychar dump prints and polychar import reads:
// {"hasCopierHeader": b, "pointerTableOffset": n, "characters": [{"index": i, "address": a,
// "points": [[x, y], ...], "polygons": [{"points": [...], "parameters": [...]}, ...],
// "unk1": [3 bytes], "polygonsNumbers": [[8 bytes], ...]}, ...]}. Addresses are file offsets.
nlohmann::ordered_json TableToJson(bool HasCopierHeader, const TCharacters& Characters);

// Reads the records of a table in that shape from a parsed document. "index", when given, must
// be the character's position; "address", "hasCopierHeader" and "pointerTableOffset" are the
// image's business and are not read. The records come back with their counts set and Address 0.
// On failure returns why, naming the place: "characters[3].polygons[1].points[2]: 300 is not a
// byte" for a value, "...: missing" for a field; a value quoted is an excerpt. A character whose
// fields are exactly what dump prints for its record in Image (when given) is that record as it
// stands. Any other must be one the editor could have made: at most 128 vertices (a corner can
// name only vertices 0 to 127), at most 10 polygons of 3 to 255 corners, every corner naming a
// vertex of its character.
std::optional<std::string> TableFromDocument(const nlohmann::ordered_json& Document,
                                             TCharacters& Records,
                                             const TCharacters* Image = nullptr);

// The same from JSON text, parsed with ParseJsonChecked's limits: "line 3, column 7: ..." for
// text that is no JSON.
std::optional<std::string> TableFromJson(const std::string& Text, TCharacters& Records,
                                         const TCharacters* Image = nullptr);

// The largest table text read. A table the editor's limits allow is a few hundred KB, but the
// dump of an image whose records are as large as the reader can read them (26 records of 255
// polygons of 255 corners) is about 18 MB and 3.5 million values, and must import back.
inline constexpr uint64_t MaxTableTextSize = 32ull * 1024 * 1024;

// One character in that shape, with exactly the keys "points", "polygons", "unk1" and
// "polygonsNumbers": what Copy Character puts on the clipboard.
nlohmann::ordered_json CharacterToJson(const TCharacter& Character);

// How a character read on its own is checked. Edited: as import checks a character that
// changed (the editor's limits). AsRecorded: a record some image holds, taken as it stands
// (counts up to 255, polygons of any number of corners, corners naming any byte), as long as
// the fields agree with each other.
enum class TFigureCheck { Edited, AsRecorded };

// Reads one character in that shape from JSON text ("index" and "address", when given, are not
// read). The record comes back with its counts set and Address 0. On failure returns why, with
// the place: "polygons[1].points[2]: 300 is not a byte", "the character: expected an object".
std::optional<std::string> CharacterFromJson(const std::string& Text, TCharacter& Figure,
                                             TFigureCheck Check = TFigureCheck::Edited);
