#pragma once

#include <QImage>
#include <QRgb>

#include "model/character.h"

// The 256 x 256 layer the character is drawn on. Premultiplied is the raster engine's own
// format (drawing is faster); every colour drawn is opaque, so pixels read the same as ARGB.
QImage NewCharacterLayer();

// Fills the whole of Image with Colour (ARGB).
void ClearImage(QImage& Image, QRgb Colour);

// Clears Layer to white and draws every edge of Character: polygon i in PolygonColors[i mod 9],
// 2 pixels wide, or 6 where the edge's 3D volume flag is set; no anti-aliasing and flat caps,
// so each pixel of a line has exactly its pen's colour. Polygons in index order and edges in
// corner order, so later lines lie on top. An edge with a corner byte that names no vertex is
// skipped.
void DrawCharacterImage(QImage& Layer, const TCharacter& Character);
