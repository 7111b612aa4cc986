#pragma once

#include "model/character.h"
#include "raster/picture.h"

// The view's pictures of a character, 256 x 256, drawn by the line rule (raster/line_rule.h):
// what the window shows, what the pick reads and what the exports write.
inline constexpr int ViewSize = 256;

// Clears Layer (ViewSize x ViewSize) to white and draws every edge of Character in the order
// ForEachDrawnEdge walks: polygon i in PolygonColors[i mod 9], 2 pixels wide, or 6 where the
// edge's 3D volume flag is set. Later lines lie on top; every pixel has exactly its line's
// colour.
void DrawCharacterLayer(TPicture& Layer, const TCharacter& Character);

// Character as the view shows it without the vertex markers: the layer over the grid picture
// (its white lets the grid through), or on plain white when Grid is false.
TPicture CharacterPicture(const TCharacter& Character, bool Grid = true);
