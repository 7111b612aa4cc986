#pragma once

#include <algorithm>
#include <cstdint>

#include "model/character.h"
#include "model/edge_parameters.h"
#include "model/polygon_tables.h"
#include "model/view_geometry.h"

// One edge as the view draws it: a straight line between two view pixels, in its polygon's
// colour, 2 pixels wide or 6 where the edge's 3D volume flag is set, with flat caps.
struct TDrawnEdge {
    TPoint32 From;
    TPoint32 To;
    uint32_t Colour = 0;
    int Width = 0;
};

inline constexpr int ThinEdgeWidth = 2;
inline constexpr int WideEdgeWidth = 6;

// Calls Visit(const TDrawnEdge&) for every edge the view draws, in drawing order: polygons in
// index order, edges in corner order. Counts larger than the arrays behind them draw what
// exists; an edge with a corner byte that names no vertex is skipped. The character layer and
// the vector export both walk this, so they draw the same lines.
template <typename TVisit>
void ForEachDrawnEdge(const TCharacter& Character, TVisit&& Visit) {
    const int polygons =
        std::min<int>(Character.PolygonsCount, static_cast<int>(Character.Polygons.size()));
    for (int i = 0; i < polygons; ++i) {
        const TPolygon& polygon = Character.Polygons[static_cast<size_t>(i)];
        const uint32_t colour = PolygonDrawColor(i);
        const int corners =
            std::min<int>({polygon.PointsCount, static_cast<int>(polygon.Points.size()),
                           static_cast<int>(polygon.Parameters.size())});
        for (int k = 0; k < corners; ++k) {
            TPoint32 a;
            TPoint32 b;
            if (!GetPolygonVertexPos(Character, polygon, k, a) ||
                !GetPolygonVertexPos(Character, polygon, k + 1, b))
                continue;
            const int width = GetVolumeFlag(polygon, k) != 0 ? WideEdgeWidth : ThinEdgeWidth;
            Visit(TDrawnEdge{a, b, colour, width});
        }
    }
}
