/*
 * Builds the grid picture once from two constant tables, one of lines and one of labels. Lines are
 * painted in table order, so later ones overwrite earlier ones, and the label glyphs go on top.
 * Callers can read the same tables, so a change there affects them as well as the picture.
 */
#include "raster/grid_picture.h"

#include "raster/pixel_font.h"

namespace {
TPicture MakeGridPicture() {
    using namespace GridPicture;
    TPicture image(Size, Size, Ground);
    // Both ends are painted: 1 to 254 covers 254 pixels and leaves the two outermost ones to the
    // frame.
    for (const TGridLine& line : GridLines())
        for (int along = line.From; along <= line.To; ++along) {
            if (line.Row)
                image.Set(along, line.At, line.Colour);
            else
                image.Set(line.At, along, line.Colour);
        }
    // Glyphs are drawn singly because each has its own left edge.
    for (const TGridLabel& label : GridLabels())
        for (const auto& [left, glyph] : label.Glyphs)
            DrawText(image, AxisFont(), {left, label.Top}, std::string_view(&glyph, 1), Label);
    return image;
}
}  // namespace

const std::vector<TGridLine>& GridLines() {
    using namespace GridPicture;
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
    // A top of 118 covers rows 118 to 123, just above the axis on row 127.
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

const TPicture& GridPictureImage() {
    static const TPicture picture = MakeGridPicture();
    return picture;
}
