#pragma once

// The limits of a record that the editor's commands and the table reader keep to.
namespace RecordLimits {
inline constexpr int MaxVertices = 128;  // a corner byte holds twice the vertex index
inline constexpr int LastReferableVertex = MaxVertices - 1;
inline constexpr int MaxPolygons = 10;
inline constexpr int MinCorners = 3;
inline constexpr int MaxCorners = 255;  // a count byte
}  // namespace RecordLimits
