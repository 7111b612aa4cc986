/*
 * Computes where a vertex lands under a rotation or a scaling and tells whether the result can be
 * stored. Positions stay 64 bits wide until FitsCoordinates has judged them, so an overshoot is
 * seen and can be put into the message instead of wrapping.
 */
#include "model/shape_transforms.h"

#include <cmath>
#include <limits>
#include <numbers>

// Turning (0, -128) by 90 degrees gives (128, 0), one more than a coordinate can hold.
TVertexPlace RotatedVertex(TShortPoint Vertex, int Degrees) {
    const double t = Degrees * std::numbers::pi / 180.0;
    const double x = Vertex.X, y = Vertex.Y;
    return {std::lround(x * std::cos(t) - y * std::sin(t)),
            std::lround(x * std::sin(t) + y * std::cos(t))};
}

namespace {
// Value * Percent / 100 rounded half away from zero, without floating point.
int64_t ScaledCoordinate(int Value, int Percent) {
    const int64_t product = int64_t{Value} * Percent;
    // Rounding works on the magnitude because integer division truncates toward zero. For -5 at 50
    // percent the product is -250, the magnitude 300, and the result -3.
    const int64_t magnitude = (product < 0 ? -product : product) + 50;
    return product < 0 ? -(magnitude / 100) : magnitude / 100;
}
}  // namespace

TVertexPlace ScaledVertex(TShortPoint Vertex, int PercentX, int PercentY) {
    return {ScaledCoordinate(Vertex.X, PercentX), ScaledCoordinate(Vertex.Y, PercentY)};
}

bool FitsCoordinates(TVertexPlace Place) {
    // A coordinate is one signed byte.
    constexpr int64_t low = std::numeric_limits<int8_t>::min();
    constexpr int64_t high = std::numeric_limits<int8_t>::max();
    return Place.X >= low && Place.X <= high && Place.Y >= low && Place.Y <= high;
}

std::string VertexOutsideMessage(int Vertex, TVertexPlace Place) {
    return "Vertex " + std::to_string(Vertex) + " would move to (" + std::to_string(Place.X) +
           ", " + std::to_string(Place.Y) + "), outside -128 to 127.";
}
