#pragma once

#include "model/character.h"

// The 26 figures of the sample image, without addresses: house, star, fish, tree, ship,
// letters, a robot of exactly ten polygons, and a few odd records (empty characters, vertices
// no polygon uses, a polygon that names one vertex twice, odd corner bytes). Character 11 is
// the same record as character 9, since the two share one address.
TCharacters SampleFigures();

// The character whose record is the ten-polygon robot.
inline constexpr int SampleTenPolygonCharacter = 12;
// Character 11 is stored at the address of character 9.
inline constexpr int SampleSharedCharacter = 11;
inline constexpr int SampleSharedWith = 9;
