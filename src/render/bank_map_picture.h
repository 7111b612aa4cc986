#pragma once

#include <QByteArray>
#include <QImage>
#include <QRgb>
#include <cstdint>

#include "model/bank_map.h"
#include "render/picture_files.h"

// The picture of the character region the bank map window shows and polychar render-bank
// writes: one cell per byte, 64 to a row from the pointer table to the end of the bank. The
// pointer table is dark, each record has a colour of its own (a shared record, stored once, a
// dot in each cell), the bytes between records are grey, the free bytes at the end light; the
// record of the current character is outlined.
namespace BankMapPicture {
inline constexpr int Columns = 64;
inline constexpr int Cell = 10;  // pixels, the last row and column of each the grid's
inline constexpr QRgb Grid = 0xFFFFFFFFu;
inline constexpr QRgb PointerTable = 0xFF404040u;
inline constexpr QRgb Between = 0xFFB4B4B4u;
inline constexpr QRgb Free = 0xFFEEEEEEu;
inline constexpr QRgb Outline = 0xFF000000u;
inline constexpr QRgb SharedMark = 0xFF202020u;

int Rows(const TBankMap& Map);
int Width();
int Height(const TBankMap& Map);
// The colour of record K (its index in the map's records).
QRgb RecordColour(int K);
// The file offset of the byte whose cell holds pixel (X, Y), or -1 outside every cell.
int64_t OffsetAt(const TBankMap& Map, int X, int Y);
}  // namespace BankMapPicture

// The picture at one pixel per pixel, RGB32; Current is the character whose record is
// outlined (-1: none).
QImage BankMapImage(const TBankMap& Map, int Current);

// The same as an SVG file shown Scale times as large: each record a group titled as the
// window's hover names it.
QByteArray BankMapSvgFile(const TBankMap& Map, int Current, int Scale = 1);

// The picture as a PNG or an SVG file, each pixel enlarged to Scale x Scale.
QByteArray BankMapPictureFile(const TBankMap& Map, int Current, TPictureFormat Format,
                              int Scale = 1);
