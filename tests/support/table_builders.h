#pragma once

// Small hand-made characters and the images laid out from them, for tests and benchmarks.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "model/character.h"

// A polygon naming the given vertices with the given parameter bytes (0 when left out).
TPolygon MakePolygon(std::initializer_list<int> Vertices,
                     std::initializer_list<uint8_t> Parameters = {});

// A character of the given vertices and polygons; polygon k gets the polygonsNumbers row k.
TCharacter MakeCharacter(std::vector<TShortPoint> Points, std::vector<TPolygon> Polygons);

// A character from vertices and polygons given as corner bytes (twice the vertex number, as the
// record stores them); every edge gets Parameter.
TCharacter CharacterFromCornerBytes(const std::vector<TShortPoint>& Points,
                                    const std::vector<std::vector<uint8_t>>& Polygons,
                                    uint8_t Parameter = 0x00);

// A table whose first characters are Leading and the rest single triangles, stored one
// behind the other after the pointer table.
TCharacters MakeTable(std::vector<TCharacter> Leading, bool CopierHeader = false);

// The given characters first, the rest empty, stored back to back in table order behind the
// pointer table with Gap filler bytes between records.
TCharacters LayOut(const std::vector<TCharacter>& First, bool Header, int Gap = 0);

// A synthetic image of 1 MiB holding Table.
std::vector<uint8_t> ImageWith(const TCharacters& Table, bool CopierHeader = false);
// A synthetic image of 512 KiB holding Table, its other bytes from Seed.
std::vector<uint8_t> ImageOf(const TCharacters& Table, bool Header, uint32_t Seed = 5);
