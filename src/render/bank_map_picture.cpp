/*
 * Draws a bank map as a grid of square cells, one for each byte, either into a QImage or as SVG
 * text. Both forms take the owner code of a byte from Map.Bytes: a code of zero or more is an
 * index into Map.Records, while named codes mark the pointer table, the bytes between records and
 * the free ones. The image is painted cell by cell over a grid-coloured ground. The SVG merges
 * neighbouring cells of one owner into rectangles, so it has to lay the grid lines over them
 * afterwards, and the outline of the current record last.
 */
#include "render/bank_map_picture.h"

#include <QColor>
#include <QString>

#include "render/character_svg.h"

namespace BankMapPicture {

// Rounds up, so a partly filled last row counts: 64 bytes give 1 row, 65 give 2. An empty map
// gives 0 rows and so a height of 0.
int Rows(const TBankMap& Map) {
    return (static_cast<int>(Map.Bytes.size()) + Columns - 1) / Columns;
}

int Width() {
    return Columns * Cell;
}

int Height(const TBankMap& Map) {
    return Rows(Map) * Cell;
}

// Steps the hue by 67 degrees: records 0, 1 and 2 get 0, 67 and 134, and record 6 wraps to 402 -
// 360 = 42. As 67 and 360 share no factor, a hue first repeats at record 360.
QRgb RecordColour(int K) {
    // Hues far apart for neighbours, light enough for the dark marks on them.
    return QColor::fromHsv((K * 67) % 360, 110, 235).rgb();
}

// X needs its own upper check, as a pixel right of the grid would otherwise count into the next
// row. Y needs none, because a row too low gives an index past the bytes. Pixel (25, 13) lies in
// column 2 of row 1, so index 66. A cell's grid pixels count as part of that cell.
int64_t OffsetAt(const TBankMap& Map, int X, int Y) {
    if (X < 0 || Y < 0 || X >= Width())
        return -1;
    const int64_t index = int64_t{Y / Cell} * Columns + X / Cell;
    if (index >= static_cast<int64_t>(Map.Bytes.size()))
        return -1;
    return Map.RegionStart + index;
}

}  // namespace BankMapPicture

namespace {

using namespace BankMapPicture;

QRgb ColourOf(int Owner) {
    switch (Owner) {
        case PointerTableByte:
            return PointerTable;
        case BetweenByte:
            return Between;
        case FreeByte:
            return Free;
        // Whatever is not one of the three named codes is taken as a record index.
        default:
            return RecordColour(Owner);
    }
}

// The value returned for a place without a byte has to differ from all owner codes: the outline
// then closes at the picture's border and after the last byte, and run merging stops there.
int OwnerAt(const TBankMap& Map, int Column, int Row) {
    if (Column < 0 || Column >= Columns || Row < 0)
        return FreeByte - 1;  // no byte
    const size_t index = static_cast<size_t>(Row) * Columns + static_cast<size_t>(Column);
    return index < Map.Bytes.size() ? Map.Bytes[index] : FreeByte - 1;
}

// The subtraction turns the record's address into its index, which requires RecordOf to return a
// pointer into Map.Records itself. The result can then be compared with the codes in Map.Bytes; -1
// means that nothing is outlined.
int RecordIndexOf(const TBankMap& Map, int Character) {
    const TBankRecord* record = Character >= 0 ? Map.RecordOf(Character) : nullptr;
    return record ? static_cast<int>(record - Map.Records.data()) : -1;
}

// One side of a cell where the outline runs: pixel rectangle within the cell.
struct TBar {
    int X, Y, W, H;
};

// The bars of the outline of record Current in the cell at Column, Row: two pixels inside
// each side whose neighbour is not part of the record.
template <typename TEmit>
void OutlineBars(const TBankMap& Map, int Current, int Column, int Row, TEmit Emit) {
    // The bars stay within the 9 x 9 pixels that the grid leaves free. The right bar, for example,
    // starts at x + 7 and covers pixels 7 and 8 of the cell.
    const int x = Column * Cell, y = Row * Cell, inner = Cell - 1;
    if (OwnerAt(Map, Column - 1, Row) != Current)
        Emit(TBar{x, y, 2, inner});
    if (OwnerAt(Map, Column + 1, Row) != Current)
        Emit(TBar{x + inner - 2, y, 2, inner});
    if (OwnerAt(Map, Column, Row - 1) != Current)
        Emit(TBar{x, y, inner, 2});
    if (OwnerAt(Map, Column, Row + 1) != Current)
        Emit(TBar{x, y + inner - 2, inner, 2});
}

// Writes without clipping and treats a pixel as one 32-bit word, so the rectangle must lie inside
// an image of a 32-bit format.
void Fill(QImage& Image, int X, int Y, int W, int H, QRgb Colour) {
    for (int row = Y; row < Y + H; ++row) {
        auto* line = reinterpret_cast<QRgb*>(Image.scanLine(row));
        for (int column = X; column < X + W; ++column)
            line[column] = Colour;
    }
}

// Upper-cases the digits before the prefix is joined, which keeps the x small: 71 becomes
// 0x000047. Longer values are not cut.
QString Hex6(int64_t Value) {
    return QStringLiteral("0x") +
           QString::number(Value, 16).toUpper().rightJustified(6, QLatin1Char('0'));
}

void AppendRect(QString& Out, int X, int Y, int W, int H, QRgb Colour) {
    Out += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>\n")
               .arg(X)
               .arg(Y)
               .arg(W)
               .arg(H)
               .arg(SvgColour(Colour));
}

}  // namespace

QImage BankMapImage(const TBankMap& Map, int Current) {
    QImage image(Width(), Height(Map), QImage::Format_RGB32);
    // This ground remains visible as the grid, and also where the last row has no bytes.
    image.fill(Grid);
    const int current = RecordIndexOf(Map, Current);
    const int size = static_cast<int>(Map.Bytes.size());
    for (int index = 0; index < size; ++index) {
        const int column = index % Columns, row = index / Columns;
        const int x = column * Cell, y = row * Cell;
        const int owner = Map.Bytes[static_cast<size_t>(index)];
        // The cell's last row and column stay the grid's.
        Fill(image, x, y, Cell - 1, Cell - 1, ColourOf(owner));
        // The 3 x 3 mark covers pixels 3 to 5, the middle of the 9 visible ones, and so stays
        // clear of the outline on pixels 0, 1, 7 and 8.
        if (owner >= 0 && Map.Records[static_cast<size_t>(owner)].Shared())
            Fill(image, x + 3, y + 3, 3, 3, SharedMark);
        if (owner >= 0 && owner == current)
            OutlineBars(Map, current, column, row,
                        [&](const TBar& B) { Fill(image, B.X, B.Y, B.W, B.H, Outline); });
    }
    return image;
}

QByteArray BankMapSvgFile(const TBankMap& Map, int Current, int Scale) {
    const int width = Width(), height = Height(Map);
    QString out = SvgHeader(width, height, Scale, QString::fromStdString(BankSummaryLine(Map)));
    AppendRect(out, 0, 0, width, height, Grid);
    const int size = static_cast<int>(Map.Bytes.size());
    // Each run of cells of one owner in a row, the runs of a record in its group.
    auto appendRuns = [&](int Owner) {
        // Walks the whole map for one owner. A run ends with its row, so a record that goes on
        // into the next row gets another rectangle there.
        for (int row = 0; row * Columns < size; ++row) {
            int column = 0;
            while (column < Columns) {
                if (OwnerAt(Map, column, row) != Owner) {
                    ++column;
                    continue;
                }
                const int from = column;
                while (column < Columns && OwnerAt(Map, column, row) == Owner)
                    ++column;
                // The rectangle takes in the grid pixels of its cells: columns 3 to 5 give x = 30
                // and a width of 30.
                AppendRect(out, from * Cell, row * Cell, (column - from) * Cell, Cell,
                           ColourOf(Owner));
            }
        }
    };
    for (int owner : {PointerTableByte, BetweenByte, FreeByte})
        appendRuns(owner);
    for (size_t k = 0; k < Map.Records.size(); ++k) {
        const TBankRecord& record = Map.Records[k];
        // Both texts go into one arg call, so a percent sign in the record's text is not mistaken
        // for a place marker.
        out += QStringLiteral("<g id=\"record%1\">\n<title>%2</title>\n")
                   .arg(Hex6(record.Address),
                        QString::fromStdString(BankRecordText(record)).toHtmlEscaped());
        appendRuns(static_cast<int>(k));
        if (record.Shared())
            for (int index = 0; index < size; ++index)
                if (Map.Bytes[static_cast<size_t>(index)] == static_cast<int>(k))
                    AppendRect(out, index % Columns * Cell + 3, index / Columns * Cell + 3, 3, 3,
                               SharedMark);
        out += QStringLiteral("</g>\n");
    }
    // The grid between the cells, as the picture leaves it.
    out += QStringLiteral("<g id=\"grid\">\n");
    // Covers the last pixel column of the cells, at 9, 19 and so on up to 639, which the merged
    // rectangles have painted over.
    for (int column = 1; column <= Columns; ++column)
        AppendRect(out, column * Cell - 1, 0, 1, height, Grid);
    for (int row = 1; row <= Rows(Map); ++row)
        AppendRect(out, 0, row * Cell - 1, width, 1, Grid);
    out += QStringLiteral("</g>\n");
    const int current = RecordIndexOf(Map, Current);
    if (current >= 0) {
        out += QStringLiteral("<g id=\"current\">\n");
        for (int index = 0; index < size; ++index)
            if (Map.Bytes[static_cast<size_t>(index)] == current)
                OutlineBars(Map, current, index % Columns, index / Columns,
                            [&](const TBar& B) { AppendRect(out, B.X, B.Y, B.W, B.H, Outline); });
        out += QStringLiteral("</g>\n");
    }
    out += QStringLiteral("</svg>\n");
    return out.toUtf8();
}

QByteArray BankMapPictureFile(const TBankMap& Map, int Current, TPictureFormat Format, int Scale) {
    // For SVG the scale changes just the displayed size in the header; for PNG the pixels
    // themselves are multiplied.
    if (Format == TPictureFormat::Svg)
        return BankMapSvgFile(Map, Current, Scale);
    return EncodeEnlargedPng(BankMapImage(Map, Current), Scale);
}
