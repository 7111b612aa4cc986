#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int CharacterCount = 26;

// One vertex, relative to the character's origin.
struct TShortPoint {
    int8_t X = 0;
    int8_t Y = 0;
    bool operator==(const TShortPoint&) const = default;
};

// A closed ring of corners; corner k names vertex Points[k] >> 1 and edge k runs from
// corner k to corner (k + 1) mod PointsCount with the parameter byte Parameters[k].
struct TPolygon {
    std::string Name;
    int32_t CharacterIndex = 0;
    int32_t PolygonIndex = 0;
    uint8_t PointsCount = 0;
    std::vector<uint8_t> Points;
    std::vector<uint8_t> Parameters;

    // Removes the first corner naming vertex Index; refuses (returns false) when only three
    // corners are left. Returns true when nothing names the vertex or the corner was removed.
    bool DeletePoint(int32_t Index);
    // Index of the first corner that names vertex Index, or -1.
    int FindCorner(int32_t Index) const;
};

// One character record; Address is its offset in the image file.
struct TCharacter {
    uint8_t PointsCount = 0;
    std::vector<TShortPoint> Points;
    uint8_t PolygonsCount = 0;
    std::vector<TPolygon> Polygons;
    std::array<uint8_t, 3> Unk1{};
    std::vector<std::array<uint8_t, 8>> PolygonsNumbers;
    int32_t Address = 0;

    // Length of the record's ROM form, from the count fields. Every edit and history step
    // measures the changed records, so this is a plain sum the caller takes in.
    int32_t Size() const {
        int32_t corners = 0;
        const size_t polygons = PolygonsCount < Polygons.size() ? PolygonsCount : Polygons.size();
        for (const TPolygon *p = Polygons.data(), *end = p + polygons; p != end; ++p)
            corners += p->PointsCount;
        return 5 + 2 * PointsCount + 9 * PolygonsCount + 2 * corners;
    }
    // The record's ROM form, exactly Size() bytes.
    std::vector<uint8_t> ToArray() const;
    // Appends the ROM form to Out (no temporary array).
    void AppendTo(std::vector<uint8_t>& Out) const;
    // Writes the ROM form, Size() bytes, from Out on; returns the end.
    uint8_t* EncodeTo(uint8_t* Out) const;
    // The vertex named by a corner byte, or nullptr when the byte names no vertex.
    const TShortPoint* VertexOfCorner(uint8_t CornerByte) const;
    TShortPoint* VertexOfCorner(uint8_t CornerByte);
};

using TCharacters = std::array<TCharacter, CharacterCount>;

// Equality of the ROM form and address (names and back-references are not compared).
bool SameRecord(const TCharacter& A, const TCharacter& B);
bool SameTable(const TCharacters& A, const TCharacters& B);
