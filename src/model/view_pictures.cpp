/*
 * Caches two pictures and redraws them only on demand. Layer compares the character with the copy
 * it drew last, and OverGrid goes through Layer first, so a changed character also renews the
 * composed picture.
 */
#include "model/view_pictures.h"

#include "model/character_drawing.h"
#include "raster/grid_picture.h"

namespace {

// Whether A and B draw alike: the same vertices and the same corners and parameters.
bool SameDrawing(const TCharacter& A, const TCharacter& B) {
    if (A.PointsCount != B.PointsCount || A.Points != B.Points ||
        A.PolygonsCount != B.PolygonsCount || A.Polygons.size() != B.Polygons.size())
        return false;
    // The sizes are equal by now, so an index into A's polygons is valid for B's.
    for (size_t i = 0; i < A.Polygons.size(); ++i) {
        const TPolygon& a = A.Polygons[i];
        const TPolygon& b = B.Polygons[i];
        if (a.PointsCount != b.PointsCount || a.Points != b.Points || a.Parameters != b.Parameters)
            return false;
    }
    return true;
}

}  // namespace

const TPicture& TViewPictures::Layer(const TCharacter& Shown) {
    if (!FDrawn || !SameDrawing(*FDrawn, Shown)) {
        if (FLayer.Width() != ViewSize)
            FLayer = TPicture(ViewSize, ViewSize);
        DrawCharacterLayer(FLayer, Shown);
        FDrawn = Shown;
        // The composed picture still shows the old layer, so OverGrid must build it again.
        FOverGridCurrent = false;
    }
    return FLayer;
}

const TPicture& TViewPictures::OverGrid(const TCharacter& Shown) {
    Layer(Shown);
    if (!FOverGridCurrent) {
        if (FOverGrid.Width() != ViewSize)
            FOverGrid = TPicture(ViewSize, ViewSize);
        ComposeOver(FLayer, GridPictureImage(), FOverGrid);
        FOverGridCurrent = true;
    }
    return FOverGrid;
}

void TViewPictures::PaintForTest(const TCharacter& Shown, int X, int Y, uint32_t Colour) {
    Layer(Shown);
    FLayer.Set(X, Y, Colour);
    // FDrawn stays as it is, so the next Layer call keeps the painted pixel while OverGrid
    // composes again with it.
    FOverGridCurrent = false;
}
