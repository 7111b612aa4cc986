/*
 * Writes a character, and optionally the coordinate grid beneath it, as SVG text. SvgHeader opens
 * the document, AppendCharacterSvg adds the ground and the edges, and the caller closes the svg
 * element, which lets the sheet put many characters into one document. The grid comes from the
 * same line and label tables as the grid picture, and SVG paints in document order, so the order
 * of appending decides what lies on top.
 */
#include "render/character_svg.h"

#include "model/drawn_edges.h"
#include "raster/grid_picture.h"

namespace {
// The g format drops trailing zeros: 64.5 stays 64.5, and 128 is written without a fraction.
QString Number(double Value) {
    return QString::number(Value, 'g', 10);
}

void AppendLine(QString& Out, double X1, double Y1, double X2, double Y2, QRgb Colour, int Width) {
    Out += QStringLiteral(
               "<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" stroke-width=\"%6\" "
               "stroke-linecap=\"butt\"/>\n")
               .arg(Number(X1), Number(Y1), Number(X2), Number(Y2), SvgColour(Colour))
               .arg(Width);
}

// One-pixel lines over whole pixels, as the grid picture sets them: a row from column From to
// To inclusive, or a column.
void AppendRow(QString& Out, int Row, int From, int To, QRgb Colour) {
    // A stroke is centred on its line, so the half unit makes it fill one pixel row exactly. Butt
    // caps stop at the end points, hence To + 1: row 64 from 1 to 254 runs from x = 1 to x = 255
    // at y = 64.5.
    AppendLine(Out, From, Row + 0.5, To + 1, Row + 0.5, Colour, 1);
}

void AppendColumn(QString& Out, int Column, int From, int To, QRgb Colour) {
    AppendLine(Out, Column + 0.5, From, Column + 0.5, To + 1, Colour, 1);
}

// The axis labels, at the grid picture's places; Top is the top of the 6-pixel glyphs.
void AppendLabel(QString& Out, int Left, int Top, const QString& Text) {
    // The y of an SVG text is its baseline, so the glyph height of 6 is added to Top.
    Out += QStringLiteral(
               "<text x=\"%1\" y=\"%2\" font-family=\"monospace\" font-size=\"8\" "
               "fill=\"%3\">%4</text>\n")
               .arg(Left)
               .arg(Top + 6)
               .arg(SvgColour(GridPicture::Label), Text.toHtmlEscaped());
}

void AppendGrid(QString& Out) {
    using namespace GridPicture;
    // The same order as the grid picture: axes, grid lines over them, the frame last.
    Out += QStringLiteral("<g id=\"grid\">\n");
    Out += QStringLiteral("<rect x=\"0\" y=\"0\" width=\"256\" height=\"256\" fill=\"%1\"/>\n")
               .arg(SvgColour(Ground));
    for (const TGridLine& line : GridLines()) {
        if (line.Row)
            AppendRow(Out, line.At, line.From, line.To, line.Colour);
        else
            AppendColumn(Out, line.At, line.From, line.To, line.Colour);
    }
    // A label becomes one text element starting at its first glyph, so Glyphs must not be empty.
    // The font spaces the following glyphs, not their stored positions.
    for (const TGridLabel& label : GridLabels())
        AppendLabel(Out, label.Glyphs.front().first, label.Top,
                    QString::fromStdString(label.Text()));
    Out += QStringLiteral("</g>\n");
}
}  // namespace

QString SvgColour(QRgb Colour) {
    // Masking off the alpha byte keeps the number to six digits, and the padding keeps leading
    // zeros: 0xFF000000 becomes #000000.
    return QStringLiteral("#%1").arg(Colour & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}

// Just the outer size is multiplied; the viewBox keeps the drawing's own units, so coordinates do
// not depend on Scale. The svg element is left open. Title is filled in last, so a percent sign in
// it cannot be taken for a marker.
QString SvgHeader(int Width, int Height, int Scale, const QString& Title) {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"%1\" "
               "height=\"%2\" viewBox=\"0 0 %3 %4\">\n<title>%5</title>\n")
        .arg(Width * Scale)
        .arg(Height * Scale)
        .arg(Width)
        .arg(Height)
        .arg(Title.toHtmlEscaped());
}

void AppendCharacterSvg(QString& Out, const TCharacter& Character, bool Grid) {
    if (Grid)
        AppendGrid(Out);
    else
        Out += QStringLiteral(
            "<rect x=\"0\" y=\"0\" width=\"256\" height=\"256\" fill=\"#ffffff\"/>\n");
    Out += QStringLiteral("<g id=\"edges\">\n");
    ForEachDrawnEdge(Character, [&](const TDrawnEdge& Edge) {
        AppendLine(Out, Edge.From.X, Edge.From.Y, Edge.To.X, Edge.To.Y, Edge.Colour, Edge.Width);
    });
    Out += QStringLiteral("</g>\n");
}

QByteArray CharacterSvgFile(const TCharacter& Character, const QString& Title, bool Grid,
                            int Scale) {
    QString svg = SvgHeader(GridPicture::Size, GridPicture::Size, Scale, Title);
    AppendCharacterSvg(svg, Character, Grid);
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}
