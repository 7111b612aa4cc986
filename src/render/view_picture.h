#pragma once

#include <QImage>

#include "model/character.h"

// What the view shows, without the vertex markers: the grid picture where the drawn layer is
// white and the layer elsewhere. Exports and the overview use these, so they show exactly
// what the view does.

// Writes the composition of Layer (256 x 256) over the grid into Out (256 x 256, 32-bit).
void ComposeOverGrid(const QImage& Layer, QImage& Out);

// Character as the view shows it, 256 x 256 RGB32; on plain white when Grid is false.
QImage CharacterPicture(const TCharacter& Character, bool Grid = true);

// Picture with every pixel enlarged to Scale x Scale (Scale >= 1), so nothing is blurred.
QImage EnlargedPicture(const QImage& Picture, int Scale);
