#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

#include "model/character.h"

// The picture files polychar and the window write: a PNG or an SVG in memory, handed to the
// core's atomic save, so a failed write never leaves half a picture behind.

enum class TPictureFormat { Png, Svg };

inline constexpr int MaxPictureScale = 16;

// The format Path's extension names (".png" or ".svg", any case); none for any other.
std::optional<TPictureFormat> PictureFormatOfPath(const QString& Path);

// "Character Index: 0x0A, Character Address: 0x000047": the title of a character's picture.
QString CharacterTitle(int Index, const TCharacter& Character);

// Image encoded as a PNG file.
QByteArray EncodePng(const QImage& Image);

// Image enlarged Scale times, as a PNG file written row by row through libpng
// (png/png_file.h).
QByteArray EncodeEnlargedPng(const QImage& Image, int Scale);

// Character Index as the view shows it (over the grid unless Grid is false, without markers),
// each pixel enlarged to Scale x Scale (1 to MaxPictureScale).
QByteArray CharacterPictureFile(const TCharacter& Character, int Index, TPictureFormat Format,
                                int Scale, bool Grid = true);

// The sheet of all 26 characters in Columns columns, each pixel enlarged to Scale x Scale.
QByteArray SheetPictureFile(const TCharacters& Characters, TPictureFormat Format, int Columns,
                            int Scale);
