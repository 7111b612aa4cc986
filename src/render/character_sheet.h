#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include "model/character.h"

// A sheet of all 26 characters: a grid of tiles, each the view's picture of one character with
// its index and address below it, as the status bar writes them.
struct TSheetLayout {
    static constexpr int DefaultColumns = 6;
    static constexpr int MaxColumns = CharacterCount;
    static constexpr int Gap = 12;          // around and between tiles
    static constexpr int LabelHeight = 34;  // two lines of text under each picture
    static constexpr int Picture = 256;

    int Columns = DefaultColumns;
    int Rows = 0;
    QSize Size;

    explicit TSheetLayout(int Columns);
    // Where the picture of character Index lies on the sheet.
    QRect PictureRect(int Index) const;
    // The label's box, directly under the picture.
    QRect LabelRect(int Index) const;
};

// The two label lines of character Index: "Character Index: 0x0A", "Character Address: 0x...".
QStringList SheetLabel(int Index, const TCharacter& Character);

// The sheet at one pixel per view pixel, RGB32, white between the tiles: the core's pictures,
// labelled in the core's label font.
QImage SheetImage(const TCharacters& Characters, int Columns);

// The sheet as an SVG file (each tile a group with the character's lines, the labels as
// text), shown Scale times as large.
QByteArray SheetSvgFile(const TCharacters& Characters, int Columns, int Scale);
