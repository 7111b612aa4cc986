/*
 * Builds polygons, characters, whole tables and ROM images for tests. MakePolygon and
 * MakeCharacter, or CharacterFromCornerBytes, give single figures; MakeTable or LayOut puts them
 * into a table and assigns addresses, and ImageWith or ImageOf turns the table into an image. The
 * addresses depend on the copier header, so the table and its image should be given the same
 * header flag.
 */
#include "table_builders.h"

#include <utility>

#include "model/rom_layout.h"
#include "sample/sample_rom.h"

TPolygon MakePolygon(std::initializer_list<int> Vertices,
                     std::initializer_list<uint8_t> Parameters) {
    TPolygon polygon;
    // Corners are stored as twice the vertex number, so vertex 5 becomes 10. The result is cut to
    // a byte: vertices from 128 on would wrap round to 0.
    for (int v : Vertices)
        polygon.Points.push_back(static_cast<uint8_t>(v * 2));
    // Each corner gets one parameter. Missing ones become 0 and surplus ones are ignored, so three
    // vertices with the single parameter 7 give 7, 0, 0.
    for (size_t k = 0; k < polygon.Points.size(); ++k)
        polygon.Parameters.push_back(k < Parameters.size() ? Parameters.begin()[k] : uint8_t{0});
    polygon.PointsCount = static_cast<uint8_t>(polygon.Points.size());
    return polygon;
}

TCharacter MakeCharacter(std::vector<TShortPoint> Points, std::vector<TPolygon> Polygons) {
    TCharacter character;
    character.Points = std::move(Points);
    // Counted from the member, because the argument has just been moved from.
    character.PointsCount = static_cast<uint8_t>(character.Points.size());
    character.Polygons = std::move(Polygons);
    character.PolygonsCount = static_cast<uint8_t>(character.Polygons.size());
    character.PolygonsNumbers.resize(character.Polygons.size());
    // Fills the whole row with the polygon's number, so row 2 holds only twos.
    for (size_t k = 0; k < character.PolygonsNumbers.size(); ++k)
        character.PolygonsNumbers[k].fill(static_cast<uint8_t>(k));
    return character;
}

TCharacter CharacterFromCornerBytes(const std::vector<TShortPoint>& Points,
                                    const std::vector<std::vector<uint8_t>>& Polygons,
                                    uint8_t Parameter) {
    TCharacter c;
    c.PointsCount = static_cast<uint8_t>(Points.size());
    c.Points = Points;
    c.PolygonsCount = static_cast<uint8_t>(Polygons.size());
    for (size_t k = 0; k < Polygons.size(); ++k) {
        TPolygon p;
        p.PolygonIndex = static_cast<int32_t>(k);
        p.PointsCount = static_cast<uint8_t>(Polygons[k].size());
        // The corner bytes are taken as given, without doubling, so odd values or ones past the
        // last vertex can be built here.
        p.Points = Polygons[k];
        p.Parameters.assign(Polygons[k].size(), Parameter);
        c.Polygons.push_back(p);
    }
    // These bytes and the 1 to 7 in the rows below are distinct, so a lost or swapped byte shows
    // in a comparison.
    c.Unk1 = {0xA1, 0xB2, 0xC3};
    for (size_t k = 0; k < Polygons.size(); ++k)
        c.PolygonsNumbers.push_back({static_cast<uint8_t>(k), 1, 2, 3, 4, 5, 6, 7});
    return c;
}

TCharacters MakeTable(std::vector<TCharacter> Leading, bool CopierHeader) {
    TCharacters table;
    for (size_t i = 0; i < table.size(); ++i) {
        // The filler triangles vary with the index: character 5 gets (5, 0), (25, 10) and (0, 30).
        const auto n = static_cast<int8_t>(i);
        table[i] = i < Leading.size()
                       ? Leading[i]
                       : MakeCharacter({{n, 0}, {static_cast<int8_t>(n + 20), 10}, {0, 30}},
                                       {MakePolygon({0, 1, 2})});
    }
    // The first record starts right behind the pointer table and each further one where the
    // previous ends. The polygons' indices stay as given, unlike in LayOut.
    int32_t at = PointerTableOffset(CopierHeader) + RomLayout::PointerTableSize;
    for (TCharacter& c : table) {
        c.Address = at;
        at += c.Size();
    }
    return table;
}

TCharacters LayOut(const std::vector<TCharacter>& First, bool Header, int Gap) {
    TCharacters t{};
    // First must not hold more characters than the table, as the index is not checked.
    for (size_t i = 0; i < First.size(); ++i)
        t[i] = First[i];
    int32_t at = PointerTableOffset(Header) + RomLayout::PointerTableSize;
    for (int i = 0; i < CharacterCount; ++i) {
        TCharacter& c = t[static_cast<size_t>(i)];
        // Sets the back-references from the position in the table, replacing whatever the given
        // polygons held.
        for (size_t k = 0; k < c.Polygons.size(); ++k) {
            c.Polygons[k].CharacterIndex = i;
            c.Polygons[k].PolygonIndex = static_cast<int32_t>(k);
        }
        c.Address = at;
        // Empty characters get an address and take up room too. With a Gap of 2, a record of 40
        // bytes puts the next one 42 further on.
        at += c.Size() + Gap;
    }
    return t;
}

std::vector<uint8_t> ImageWith(const TCharacters& Table, bool CopierHeader) {
    TSampleOptions options;
    options.CopierHeader = CopierHeader;
    return BuildRomWithCharacters(Table, options);
}

std::vector<uint8_t> ImageOf(const TCharacters& Table, bool Header, uint32_t Seed) {
    // The options are filled by position: image size, header flag, seed.
    return BuildRomWithCharacters(Table, {0x80000, Header, Seed});
}
