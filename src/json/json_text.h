#pragma once

#include <nlohmann/json.hpp>
#include <string>

// A JSON document as text. Compact: one line with ", " and ": " between items (the form dump
// has always printed). Pretty: two spaces per level, an array of plain values on one line, so
// a vertex stays "[x, y]" and a polygon's corners one row.
std::string JsonText(const nlohmann::ordered_json& Value, bool Pretty);
