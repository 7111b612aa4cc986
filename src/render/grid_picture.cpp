/*
 * Holds the lines and labels of the coordinate grid as tables and paints them once into a shared
 * image. The tables are kept apart from the painting so that another form of output can follow
 * them too. Lines are painted in table order and the labels after them.
 */
#include "render/grid_picture.h"

#include "render/pixel_font.h"

namespace {
// Both ends are included, so From 1 and To 254 leave the frame's pixels untouched.
void HorizontalLine(QImage& Image, int Row, int From, int To, QRgb Colour) {
    for (int x = From; x <= To; ++x)
        Image.setPixel(x, Row, Colour);
}

void VerticalLine(QImage& Image, int Column, int From, int To, QRgb Colour) {
    for (int y = From; y <= To; ++y)
        Image.setPixel(Column, y, Colour);
}

QImage MakeGridPicture() {
    using namespace GridPicture;
    QImage image(Size, Size, QImage::Format_RGB32);
    image.fill(Ground);
    for (const TGridLine& line : GridLines()) {
        if (line.Row)
            HorizontalLine(image, line.At, line.From, line.To, line.Colour);
        else
            VerticalLine(image, line.At, line.From, line.To, line.Colour);
    }
    for (const TGridLabel& label : GridLabels())
        for (const auto& [left, glyph] : label.Glyphs)
            PixelFont::DrawText(image, {left, label.Top}, QString(QLatin1Char(glyph)), Label);
    return image;
}
}  // namespace

const std::vector<TGridLine>& GridLines() {
    using namespace GridPicture;
    // Order matters where lines cross: the grid lines overwrite the axes at their crossings. The
    // frame comes last.
    static const std::vector<TGridLine> lines = {
        // The axes cross at (127, 127), one pixel up and left of where vertex (0, 0) is drawn.
        {true, 127, 1, 254, Axis},     {false, 127, 1, 254, Axis},
        {true, 64, 1, 254, GridLine},  {false, 64, 1, 254, GridLine},
        {true, 192, 1, 254, GridLine}, {false, 192, 1, 254, GridLine},
        {true, 0, 0, 255, Frame},      {true, 255, 0, 255, Frame},
        {false, 0, 0, 255, Frame},     {false, 255, 0, 255, Frame},
    };
    return lines;
}

const std::vector<TGridLabel>& GridLabels() {
    // An entry is the top row, then the left column and character of each glyph.
    static const std::vector<TGridLabel> labels = {
        {118, {{6, '-'}, {10, 'X'}}}, {118, {{247, 'X'}}}, {8, {{133, '-'}, {136, 'Y'}}},
        {243, {{132, 'Y'}}},          {130, {{129, '0'}}},
    };
    return labels;
}

std::string TGridLabel::Text() const {
    std::string text;
    for (const auto& glyph : Glyphs)
        text += glyph.second;
    return text;
}

// The image is built during the first call and lives until the program ends, so callers may keep
// the reference.
const QImage& GridPictureImage() {
    static const QImage picture = MakeGridPicture();
    return picture;
}
