#pragma once

#include <cstdint>
#include <vector>

#include "raster/picture.h"

// PNG files through libpng: native builds only (the browser's core has no libpng).

// Picture enlarged Scale times (every pixel a Scale x Scale block, Scale >= 1) as a PNG file,
// its pixels taken as opaque. The enlarged rows are made one at a time and handed to libpng,
// so the memory is the picture plus the file whatever the scale. A picture of at most 256
// colours is written with a colour table (in the order the colours first appear), one of more
// as RGB. Empty when libpng fails (out of memory).
std::vector<uint8_t> EncodeEnlargedPng(const TPicture& Picture, int Scale);
