#pragma once

#include <vector>

#include "model/character_document.h"
#include "model/editor_types.h"
#include "model/view_pictures.h"

class TSessionView;

// The interaction on the view of a document: presses, moves and releases of the pointer, the
// drags of vertices and edges, the arrow-key nudge, the vertex markers, the selection, the
// context menus and the cursor a press asks for. Edits go to the document it holds.
class TViewInteraction : public TVertexFollower {
public:
    explicit TViewInteraction(TCharacterDocument& Document);
    ~TViewInteraction() override;
    TViewInteraction(const TViewInteraction&) = delete;
    TViewInteraction& operator=(const TViewInteraction&) = delete;

    TCharacterDocument& Document() { return FDocument; }
    const TCharacterDocument& Document() const { return FDocument; }

    // --- Pointer and keyboard on the view (positions relative to the target) -------------
    TPressResult MouseDown(TPressTarget Target, TMouseButton Button, TModifiers Mods, int X, int Y);
    // Returns the coordinate pair the status bar shows.
    TPoint32 MouseMove(TPressTarget Target, TModifiers Mods, int X, int Y);
    // Ends any drag: snapshot, write-back, redraw. Returns true when a drag ended (the
    // window then restores its cursor).
    bool MouseUp();
    // Arrow-key nudge of a held marker; returns true when the key was used.
    bool KeyDown(TArrowKey Key);
    // Coordinates shown after the last move or nudge.
    TPoint32 LastCoordinates() const { return FLastCoordinates; }
    bool Dragging() const { return Editor.DraggingVertex || Editor.DraggingEdge; }

    // --- The menus' commands on the selection and the last press --------------------------
    // Each returns false when the document refused the edit (a message was shown).
    bool AddPointAtPress();                  // splits Editor.SelectedEdge of Editor.SelectedPolygon
    bool AddPolygonAtPress();                // at (Editor.LastMouseX, Editor.LastMouseY)
    bool DeleteSelectedVertex();             // Editor.SelectedVertex
    bool DetachSelectedVertex(int Polygon);  // Editor.SelectedVertex from polygon Polygon
    bool ToggleVolume();                     // toggles EdgeMenu().VolumeChecked, then sets the flag
    bool ToggleVolumeColor(int Item);        // Item 1 to 5: "Volume Color 0" to "Volume Color 4"

    // Menus prepared by the last press with a button other than the left; after a press on
    // empty space the marker menu is empty (the window offers "Add New Polygon").
    const std::vector<TMarkerMenuItem>& MarkerMenu() const { return FMarkerMenu; }
    TEdgeMenuState& EdgeMenu() { return FEdgeMenu; }
    const TEdgeMenuState& EdgeMenu() const { return FEdgeMenu; }

    // Top-left corners of the vertex markers of the character shown, in view pixels
    // (vertex (X, Y) sits at (X + 128, Y + 128)); one per vertex, in vertex order.
    const std::vector<TPoint32>& Markers() const { return FMarkers; }
    // The view's character layer (which a press's pick reads) and what front ends show (the
    // layer over the grid), drawn for the character shown when first asked for after it changed.
    const TPicture& ViewLayer() const { return FPictures.Layer(Current()); }
    const TPicture& ViewPicture() const { return FPictures.OverGrid(Current()); }
    // Test-only: a pixel of the layer in a colour the drawing never makes.
    void PaintViewPixelForTest(int X, int Y, uint32_t Colour) {
        FPictures.PaintForTest(Current(), X, Y, Colour);
    }
    TEditorState Editor;

    // TVertexFollower
    void CharacterShown(const TCharacter& Current) override;
    void VerticesPlaced(const TCharacter& Current, bool X, bool Y) override;
    void VerticesMoved(const std::vector<int>& Vertices, int DX, int DY) override;

private:
    const TCharacter& Current() const { return FDocument.Current(); }
    void PickPolygon(int X, int Y);
    TPoint32 VertexOfMarker(int Marker) const;
    void BuildMarkerMenu(int Vertex);
    void PrepareEdgeMenu(const TPolygon& Polygon, int Edge);

    TCharacterDocument& FDocument;
    TSessionView& FView;
    std::vector<TPoint32> FMarkers;
    std::vector<TMarkerMenuItem> FMarkerMenu;
    TEdgeMenuState FEdgeMenu;
    TPoint32 FLastCoordinates;
    mutable TViewPictures FPictures;
};
