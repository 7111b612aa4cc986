/*
 * Paints a character's edges onto a white layer and, when asked, lays that layer over the grid
 * picture.
 */
#include "model/character_drawing.h"

#include "model/drawn_edges.h"
#include "raster/grid_picture.h"
#include "raster/line_rule.h"

void DrawCharacterLayer(TPicture& Layer, const TCharacter& Character) {
    Layer.Fill(RasterWhite);
    ForEachDrawnEdge(Character, [&](const TDrawnEdge& Edge) {
        DrawLine(Layer, {Edge.From.X, Edge.From.Y}, {Edge.To.X, Edge.To.Y}, Edge.Colour,
                 Edge.Width);
    });
}

TPicture CharacterPicture(const TCharacter& Character, bool Grid) {
    TPicture layer(ViewSize, ViewSize);
    DrawCharacterLayer(layer, Character);
    if (!Grid)
        return layer;
    // The result goes into a second picture, so the layer stays intact as the source while the two
    // are composed.
    TPicture picture(ViewSize, ViewSize);
    ComposeOver(layer, GridPictureImage(), picture);
    return picture;
}
