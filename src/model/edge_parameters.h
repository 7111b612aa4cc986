#pragma once

#include <cstdint>

#include "model/character.h"

// Fields of an edge's parameter byte: volume colour in bits 0-2, 3D volume flag in bits 4-5.
// The edge index must name an existing edge of the polygon.

inline uint8_t GetVolumeColor(const TPolygon& Polygon, int32_t Edge) {
    return Polygon.Parameters[static_cast<size_t>(Edge)] & 0x07;
}

inline int GetVolumeFlag(const TPolygon& Polygon, int32_t Edge) {
    return (Polygon.Parameters[static_cast<size_t>(Edge)] & 0x30) >> 4;
}

inline void SetVolumeColor(TPolygon& Polygon, int32_t Edge, uint8_t Colour) {
    uint8_t& b = Polygon.Parameters[static_cast<size_t>(Edge)];
    b = static_cast<uint8_t>(Colour | (b & 0x30));
}

inline void SetVolumeFlag(TPolygon& Polygon, int32_t Edge, int Flag) {
    uint8_t& b = Polygon.Parameters[static_cast<size_t>(Edge)];
    b = static_cast<uint8_t>((b & 0x07) | (Flag << 4));
}
