#pragma once

#include <cstdint>

#include "raster/picture.h"

// The one rule by which every picture of a character is drawn and every press is answered.
//
// A line of width W from A to B is the rectangle that runs from A to B with W / 2 on either
// side of the segment AB (flat caps: it ends exactly at A and at B). It covers pixel (x, y)
// when the pixel's centre c = (x + 1/2, y + 1/2) lies in it, with d = B - A and p = c - A:
//
//     0 <= p . d < |d|^2       along: from A's end up to, not including, B's end
//     |p x d| <= (W / 2) |d|   across: within W / 2 of the line, both sides included
//
// So a line covers about W pixels across and |B - A| along it, a horizontal line from (4, 10)
// to (12, 10) of width 2 the columns 4 to 11 of rows 9 and 10; a line of length 0 covers
// nothing. No antialiasing: a covered pixel takes Colour, any other keeps its own. Pixels
// outside the picture are left out. The test is exact in integers (centres are doubled).
void DrawLine(TPicture& Picture, TRasterPoint A, TRasterPoint B, uint32_t Colour, int Width);
