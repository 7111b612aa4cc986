/*
 * Turns polygon corners into view pixels and tests whether a point lies near an edge. EdgeHit
 * looks up both ends with GetPolygonVertexPos, traces the line between them and compares the point
 * with each traced pixel.
 */
#include "model/view_geometry.h"

#include <cstdlib>
#include <utility>

bool GetPolygonVertexPos(const TCharacter& Character, const TPolygon& Polygon, int Corner,
                         TPoint32& Pos) {
    const int count = static_cast<int>(Polygon.Points.size());
    if (count == 0)
        return false;
    // The second remainder keeps negative corners in range: with four corners, -1 gives 3 and 4
    // gives 0. This lets an edge's end be asked for as Edge + 1.
    const int k = ((Corner % count) + count) % count;
    const TShortPoint* v = Character.VertexOfCorner(Polygon.Points[static_cast<size_t>(k)]);
    if (!v)
        return false;
    Pos = {v->X + 128, v->Y + 128};
    return true;
}

std::vector<TPoint32> TraceLine(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    int32_t dx = std::abs(X1 - X2);
    int32_t dy = std::abs(Y1 - Y2);
    const int32_t sx = (X2 > X1) - (X2 < X1);
    const int32_t sy = (Y2 > Y1) - (Y2 < Y1);
    int32_t x = X1, y = Y1;
    const bool swapped = dy > dx;
    if (swapped)
        std::swap(dx, dy);
    // Swapping made dx the longer extent, and e decides when the shorter axis steps. From (0, 0)
    // to (4, 2), e starts at 0 and the points are (0, 0), (1, 1), (2, 1), (3, 2), (4, 2).
    int32_t e = 2 * dy - dx;
    std::vector<TPoint32> out;
    out.reserve(static_cast<size_t>(dx) + 1);
    for (int32_t i = 0; i <= dx; ++i) {
        out.push_back({x, y});
        if (e >= 0) {
            if (swapped)
                x += sx;
            else
                y += sy;
            e -= 2 * dx;
        }
        if (swapped)
            y += sy;
        else
            x += sx;
        e += 2 * dy;
    }
    return out;
}

bool EdgeHit(const TCharacter& Character, const TPolygon& Polygon, int Edge, int X, int Y) {
    TPoint32 a, b;
    // An edge with an end that has no vertex cannot be hit.
    if (!GetPolygonVertexPos(Character, Polygon, Edge, a) ||
        !GetPolygonVertexPos(Character, Polygon, Edge + 1, b))
        return false;
    for (const TPoint32& q : TraceLine(a.X, a.Y, b.X, b.Y))
        if (q.X - 2 <= X && X <= q.X + 2 && q.Y - 2 <= Y && Y <= q.Y + 2)
            return true;
    return false;
}
