#pragma once

#include <cstdint>
#include <string>

#include "model/character.h"

// The arithmetic of Rotate and Scale, fixed so that the window, the scripts and the tests agree
// to the last bit. Coordinates are the stored signed values, y growing downward on the view;
// both act about the origin, the view's centre.

// Where a vertex would go: wide enough for any argument, so a vertex far outside the coordinate
// range is reported where it would really go.
struct TVertexPlace {
    int64_t X = 0;
    int64_t Y = 0;
    bool operator==(const TVertexPlace&) const = default;
};

// Turned by Degrees, clockwise on the view for a positive angle; each coordinate rounded by
// std::lround.
TVertexPlace RotatedVertex(TShortPoint Vertex, int Degrees);

// X times PercentX / 100 and Y times PercentY / 100, each rounded half away from zero.
TVertexPlace ScaledVertex(TShortPoint Vertex, int PercentX, int PercentY);

// Whether Place is a coordinate pair a vertex can hold (-128 to 127 each).
bool FitsCoordinates(TVertexPlace Place);

// "Vertex 4 would move to (131, -12), outside -128 to 127."
std::string VertexOutsideMessage(int Vertex, TVertexPlace Place);
