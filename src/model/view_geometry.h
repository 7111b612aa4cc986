#pragma once

#include <cstdint>
#include <vector>

#include "model/character.h"
#include "model/editor_types.h"

// Pixel of the 256 x 256 view at which corner Corner (wrapping) of Polygon is drawn, from the
// vertices of Character. False when the polygon has no corners or the corner byte names no
// vertex.
bool GetPolygonVertexPos(const TCharacter& Character, const TPolygon& Polygon, int Corner,
                         TPoint32& Pos);

// Integer line from (X1, Y1) to (X2, Y2), both ends included (Bresenham; the minor step is
// taken at e = 0; a diagonal runs along X).
std::vector<TPoint32> TraceLine(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);

// True when (X, Y) lies within 2 pixels on both axes of a traced point of edge Edge.
bool EdgeHit(const TCharacter& Character, const TPolygon& Polygon, int Edge, int X, int Y);
