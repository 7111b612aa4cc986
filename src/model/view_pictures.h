#pragma once

#include <cstdint>
#include <optional>

#include "model/character.h"
#include "raster/picture.h"

// The view's two pictures of the character shown, kept by the session: the character layer
// (white where nothing is drawn), which the polygon pick reads, and that layer over the grid,
// which front ends show. Drawn when first asked for after the character changed, so an edit
// itself draws nothing.
class TViewPictures {
public:
    // The layer of Shown, drawn anew when Shown differs from what it holds.
    const TPicture& Layer(const TCharacter& Shown);
    // The layer over the grid picture.
    const TPicture& OverGrid(const TCharacter& Shown);
    // Test-only: sets one pixel of Shown's layer to a colour the drawing may never make (a
    // polygon that does not exist); it stays until the character changes.
    void PaintForTest(const TCharacter& Shown, int X, int Y, uint32_t Colour);

private:
    std::optional<TCharacter> FDrawn;  // what the layer shows; none before the first drawing
    TPicture FLayer;
    TPicture FOverGrid;
    bool FOverGridCurrent = false;
};
