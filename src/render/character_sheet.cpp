/*
 * Lays out the pictures of all characters in a grid with two label lines under each, and produces
 * the sheet as an image or as SVG. TSheetLayout alone decides the positions, so both forms place
 * their tiles alike. The image copies finished character pictures into one large picture, while
 * the SVG writes the lines of each character into a group moved to its tile.
 */
#include "render/character_sheet.h"

#include "model/character_drawing.h"
#include "model/status_texts.h"
#include "raster/pixel_font.h"
#include "render/character_svg.h"
#include "render/view_picture.h"

namespace {
constexpr int LabelLineHeight = 15;
constexpr int LabelFontSize = 12;
constexpr QRgb LabelColour = 0xFF000000u;
const QString SheetTitle = QStringLiteral("Polygonal characters 0x00 to 0x19");
}  // namespace

// The column count is clamped first, since Rows divides by it and Size uses both; this relies on
// the members being declared in that order. With 6 columns the 26 characters need (26 + 5) / 6 = 5
// rows, and the sheet measures 12 + 6 * 268 = 1620 by 12 + 5 * 302 = 1522.
TSheetLayout::TSheetLayout(int ColumnCount)
    : Columns(std::clamp(ColumnCount, 1, MaxColumns)),
      Rows((CharacterCount + Columns - 1) / Columns),
      Size(Gap + Columns * (Picture + Gap), Gap + Rows * (Picture + LabelHeight + Gap)) {}

// Fills row by row: index 7 of a six-column sheet is column 1 of row 1, at (280, 314).
QRect TSheetLayout::PictureRect(int Index) const {
    const int column = Index % Columns;
    const int row = Index / Columns;
    return {Gap + column * (Picture + Gap), Gap + row * (Picture + LabelHeight + Gap), Picture,
            Picture};
}

QRect TSheetLayout::LabelRect(int Index) const {
    const QRect picture = PictureRect(Index);
    // QRect::bottom() is the last row inside the rectangle, so the label starts one below it.
    return {picture.left(), picture.bottom() + 1, Picture, LabelHeight};
}

QStringList SheetLabel(int Index, const TCharacter& Character) {
    return {QString::fromStdString(CharacterIndexText(Index)),
            QString::fromStdString(CharacterAddressText(Character.Address))};
}

QImage SheetImage(const TCharacters& Characters, int Columns) {
    const TSheetLayout layout(Columns);
    TPicture sheet(layout.Size.width(), layout.Size.height());
    // Each label line's glyphs centred in its 15-pixel line, as the SVG's text sits.
    const int glyphTop = (LabelLineHeight - FontHeight(LabelFont())) / 2;
    for (int i = 0; i < CharacterCount; ++i) {
        const TCharacter& character = Characters[static_cast<size_t>(i)];
        const QRect picture = layout.PictureRect(i);
        CopyInto(CharacterPicture(character), sheet, picture.left(), picture.top());
        const QRect label = layout.LabelRect(i);
        const QStringList lines = SheetLabel(i, character);
        // The lines start 2 and 17 pixels below the label's top, so the second ends at 32, within
        // the box of 34.
        for (int line = 0; line < lines.size(); ++line)
            DrawText(sheet, LabelFont(),
                     {label.left(), label.top() + 2 + line * LabelLineHeight + glyphTop},
                     lines[line].toStdString(), LabelColour);
    }
    return ImageOfPicture(sheet);
}

QByteArray SheetSvgFile(const TCharacters& Characters, int Columns, int Scale) {
    const TSheetLayout layout(Columns);
    QString svg = SvgHeader(layout.Size.width(), layout.Size.height(), Scale, SheetTitle);
    svg += QStringLiteral("<rect x=\"0\" y=\"0\" width=\"%1\" height=\"%2\" fill=\"#ffffff\"/>\n")
               .arg(layout.Size.width())
               .arg(layout.Size.height());
    for (int i = 0; i < CharacterCount; ++i) {
        const TCharacter& character = Characters[static_cast<size_t>(i)];
        const QRect picture = layout.PictureRect(i);
        // The translation lets the character and its label be written in the tile's own
        // coordinates, with (0, 0) at the picture's corner.
        svg += QStringLiteral("<g id=\"character%1\" transform=\"translate(%2 %3)\">\n")
                   .arg(i)
                   .arg(picture.left())
                   .arg(picture.top());
        AppendCharacterSvg(svg, character, true);
        const QStringList lines = SheetLabel(i, character);
        // SVG places text by its baseline, here 3 units above the bottom of the 15-unit line: y is
        // 270 for the first line and 285 for the second.
        for (int line = 0; line < lines.size(); ++line)
            svg += QStringLiteral(
                       "<text x=\"0\" y=\"%1\" font-family=\"DejaVu Sans, sans-serif\" "
                       "font-size=\"%2\" fill=\"%3\">%4</text>\n")
                       .arg(layout.Picture + 2 + (line + 1) * LabelLineHeight - 3)
                       .arg(LabelFontSize)
                       .arg(SvgColour(LabelColour), lines[line].toHtmlEscaped());
        svg += QStringLiteral("</g>\n");
    }
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}
