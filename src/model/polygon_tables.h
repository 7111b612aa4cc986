#pragma once

#include <array>
#include <cstdint>
#include <string>

// Opaque ARGB colour of polygon i; the view draws polygon i in PolygonColors[i mod 9].
inline constexpr std::array<uint32_t, 10> PolygonColors = {
    0xFF000000u, 0xFFFF0000u, 0xFF008000u, 0xFF0000FFu, 0xFFA9A9A9u,
    0xFFFFFF00u, 0xFF7FFFD4u, 0xFF00FF00u, 0xFFA52A2Au, 0xFF800080u};

inline constexpr std::array<const char*, 10> PolygonNames = {
    "Black Polygon",  "Red Polygon",        "Green Polygon", "Blue Polygon",  "Dark Gray Polygon",
    "Yellow Polygon", "Aquamarine Polygon", "Lime Polygon",  "Brown Polygon", "Purple Polygon"};

// Colour the view draws polygon Index in.
inline uint32_t PolygonDrawColor(int Index) {
    return PolygonColors[static_cast<size_t>(Index % 9)];
}

// Menu name of polygon Index; polygons past the tenth get a numbered name of their own.
std::string PolygonName(int Index);
