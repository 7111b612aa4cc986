#pragma once

#include <QImage>

#include "model/character.h"
#include "raster/picture.h"

// The core's pictures as QImages, for what still draws with Qt: the same pixels the view shows
// and the pick reads.

// A copy of Picture, RGB32 (the core's pictures are opaque).
QImage ImageOfPicture(const TPicture& Picture);

// Character as the view shows it (the core's CharacterPicture), 256 x 256 RGB32; on plain
// white when Grid is false.
QImage CharacterImage(const TCharacter& Character, bool Grid = true);

// The core's grid picture, RGB32.
QImage GridImage();

// Picture with every pixel enlarged to Scale x Scale (Scale >= 1), so nothing is blurred.
QImage EnlargedPicture(const QImage& Picture, int Scale);
