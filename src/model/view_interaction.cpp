/*
 * Turns presses, moves, releases and arrow keys into selections, drags and menu requests.
 * MouseDown records in Editor what was grabbed, MouseMove and KeyDown shift the markers and the
 * vertices of the dragged character, and MouseUp closes the drag through the document. Markers
 * hold view pixels and may run outside 0 to 255 during a drag, while vertices wrap as signed
 * bytes. The last three methods bring the markers back in line after changes made elsewhere.
 */
#include "model/view_interaction.h"
#include "model/polygon_tables.h"
#include "model/session_view.h"
#include "model/view_geometry.h"

// Presses, moves and releases on the view and its vertex markers, the arrow-key nudge, and the
// markers following the document's vertices.
// Marker and vertex indexes that name nothing are ignored, never indexed.

namespace {

constexpr uint32_t White = 0xFFFFFFFFu;

// Keeps the low eight bits, so 132 becomes -124 and -129 becomes 127.
int8_t Wrap(int32_t V) {
    return static_cast<int8_t>(static_cast<uint8_t>(V));
}

bool InRange(int Index, size_t Size) {
    return Index >= 0 && static_cast<size_t>(Index) < Size;
}

// The layer's colour at (X, Y); white outside the view.
uint32_t LayerPixel(const TPicture& Layer, int X, int Y) {
    return Layer.Contains(X, Y) ? Layer.At(X, Y) : White;
}

}  // namespace

// The polygon is recognised by the colour of the pixel under the pointer, and the first matching
// palette entry wins. If none matches, the earlier selection stays. The stored pointer position is
// also where an edge drag measures its first step from.
void TViewInteraction::PickPolygon(int X, int Y) {
    Editor.LastMouseX = X;
    Editor.LastMouseY = Y;
    const uint32_t colour = LayerPixel(ViewLayer(), X, Y);
    for (size_t i = 0; i < PolygonColors.size(); ++i)
        if (PolygonColors[i] == colour) {
            Editor.SelectedPolygon = static_cast<int32_t>(i);
            return;
        }
}

// Marker is not checked here, so callers must test it against the number of markers first.
TPoint32 TViewInteraction::VertexOfMarker(int Marker) const {
    const TPoint32 m = FMarkers[static_cast<size_t>(Marker)];
    return {Wrap(m.X - 128), Wrap(m.Y - 128)};
}

TPressResult TViewInteraction::MouseDown(TPressTarget Target, TMouseButton Button, TModifiers Mods,
                                         int X, int Y) {
    const TCharacter& c = Current();
    // A marker is handled before the view's layer is looked at, so it takes the press even where
    // it covers an edge.
    if (Target.IsMarker()) {
        if (!InRange(Target.Marker, FMarkers.size()))
            return {};
        if (Button == TMouseButton::Left) {
            Editor.DraggingVertex = true;
            Editor.SelectedVertex = Target.Marker;
            return {};
        }
        BuildMarkerMenu(Target.Marker);
        return {TMenuKind::Marker, TCursorRequest::Unchanged};
    }

    if (Button == TMouseButton::Left) {
        // Leaving before PickPolygon keeps both the selection and the last pointer position as
        // they were.
        if (LayerPixel(ViewLayer(), X, Y) == White)
            return {};
        PickPolygon(X, Y);
        TPressResult result;
        // The selection may be left from an earlier press or name a palette entry beyond this
        // character's polygons, so it is checked before use.
        if (!InRange(Editor.SelectedPolygon, c.Polygons.size()))
            return result;
        const TPolygon& p = c.Polygons[static_cast<size_t>(Editor.SelectedPolygon)];
        const int count = static_cast<int>(p.Points.size());
        // Every edge is tested: where several are hit, the last one is dragged.
        for (int k = 0; k < count; ++k) {
            if (!EdgeHit(c, p, k, X, Y))
                continue;
            Editor.SelectedEdge = k;
            Editor.DraggingEdge = true;
            // The vertex index sits above the lowest bit of a corner byte: 6 and 7 both name
            // vertex 3. The remainder joins the last corner to the first.
            Editor.EdgeStartVertex = p.Points[static_cast<size_t>(k)] >> 1;
            Editor.EdgeEndVertex = p.Points[static_cast<size_t>((k + 1) % count)] >> 1;
            // The cursor shows the direction left free: with Shift held X stays fixed, so the edge
            // moves up and down.
            if (Mods.Shift)
                result.Cursor = TCursorRequest::SizeNS;
            else if (Mods.Ctrl)
                result.Cursor = TCursorRequest::SizeWE;
        }
        return result;
    }

    // Any other button: no white test; the first edge hit opens its menu.
    PickPolygon(X, Y);
    if (InRange(Editor.SelectedPolygon, c.Polygons.size())) {
        const TPolygon& p = c.Polygons[static_cast<size_t>(Editor.SelectedPolygon)];
        for (int k = 0; k < static_cast<int>(p.Points.size()); ++k) {
            if (!EdgeHit(c, p, k, X, Y))
                continue;
            Editor.SelectedEdge = k;
            PrepareEdgeMenu(p, k);
            return {TMenuKind::Edge, TCursorRequest::Unchanged};
        }
    }
    // No edge was hit, so items left from an earlier marker press are dropped.
    FMarkerMenu.clear();
    return {TMenuKind::EmptySpace, TCursorRequest::Unchanged};
}

TPoint32 TViewInteraction::MouseMove(TPressTarget Target, TModifiers Mods, int X, int Y) {
    // This is the pointer's own position, shown unless a marker is dragged or hovered over.
    TPoint32 shown{Wrap(X - 128), Wrap(Y - 128)};
    TCharacter& c = FDocument.DraggedCharacter();
    // A vertex drag is tested first, so it goes on whatever target the move is reported for.
    if (Editor.DraggingVertex) {
        const int v = Editor.SelectedVertex;
        if (InRange(v, FMarkers.size()) && InRange(v, c.Points.size())) {
            // The marker's corner jumps to the pointer, and the vertex moves by as much.
            TPoint32& m = FMarkers[static_cast<size_t>(v)];
            // X and Y count from the marker's corner here, so they are the distance to move. The
            // marker is left unwrapped: at 250, a move of 10 gives 260, while vertex 122 becomes
            // -124. Both still agree, since VertexOfMarker wraps 260 - 128 to -124.
            m.X += X;
            m.Y += Y;
            shown = VertexOfMarker(v);
            TShortPoint& p = c.Points[static_cast<size_t>(v)];
            p.X = Wrap(p.X + X);
            p.Y = Wrap(p.Y + Y);
            FDocument.DrawCurrent();
        }
    } else if (Target.IsMarker()) {
        if (InRange(Target.Marker, FMarkers.size()))
            shown = VertexOfMarker(Target.Marker);
    } else if (Editor.DraggingEdge) {
        const int ends[2] = {Editor.EdgeStartVertex, Editor.EdgeEndVertex};
        // Shift and Ctrl are read at every move: Shift keeps X, Ctrl keeps Y.
        if (!Mods.Shift) {
            // The step is measured from the previous move, not from the press, and both ends shift
            // by the same amount, so the edge keeps its shape until a coordinate wraps.
            const int32_t d = X - Editor.LastMouseX;
            for (int v : ends)
                if (InRange(v, FMarkers.size()))
                    FMarkers[static_cast<size_t>(v)].X += d;
            for (int v : ends)
                if (InRange(v, c.Points.size())) {
                    TShortPoint& p = c.Points[static_cast<size_t>(v)];
                    p.X = Wrap(p.X + d);
                }
        }
        if (!Mods.Ctrl) {
            const int32_t d = Y - Editor.LastMouseY;
            for (int v : ends)
                if (InRange(v, FMarkers.size()))
                    FMarkers[static_cast<size_t>(v)].Y += d;
            for (int v : ends)
                if (InRange(v, c.Points.size())) {
                    TShortPoint& p = c.Points[static_cast<size_t>(v)];
                    p.Y = Wrap(p.Y + d);
                }
        }
        // Both axes are recorded even when one is held fixed. Otherwise letting go of Shift after
        // 30 pixels of sideways movement would make the edge jump by those 30 pixels.
        Editor.LastMouseX = X;
        Editor.LastMouseY = Y;
        FDocument.DrawCurrent();
    }
    FLastCoordinates = shown;
    return shown;
}

// Each flag is cleared before EndDrag runs, so the drag is already over for whatever that call
// looks at. True means that at least one drag ended.
bool TViewInteraction::MouseUp() {
    bool ended = false;
    if (Editor.DraggingVertex) {
        Editor.DraggingVertex = false;
        FDocument.EndDrag(TCommandId::MoveVertex);
        ended = true;
    }
    if (Editor.DraggingEdge) {
        Editor.DraggingEdge = false;
        FDocument.EndDrag(TCommandId::MoveEdge);
        ended = true;
    }
    return ended;
}

// Arrow keys act only while a marker is held by a drag; otherwise false tells the caller that the
// key was not used.
bool TViewInteraction::KeyDown(TArrowKey Key) {
    const int v = Editor.SelectedVertex;
    TCharacter& c = FDocument.DraggedCharacter();
    if (!Editor.DraggingVertex || !InRange(v, FMarkers.size()) || !InRange(v, c.Points.size()))
        return false;
    TPoint32& m = FMarkers[static_cast<size_t>(v)];
    switch (Key) {
        case TArrowKey::Left:
            --m.X;
            break;
        case TArrowKey::Up:
            --m.Y;
            break;
        case TArrowKey::Right:
            ++m.X;
            break;
        case TArrowKey::Down:
            ++m.Y;
            break;
    }
    const TPoint32 shown = VertexOfMarker(v);
    // The vertex is taken from the moved marker rather than stepped by itself, so the two cannot
    // drift apart. VertexOfMarker has already wrapped the values, so the casts keep them.
    c.Points[static_cast<size_t>(v)] = {static_cast<int8_t>(shown.X), static_cast<int8_t>(shown.Y)};
    FDocument.DrawCurrent();
    FLastCoordinates = shown;
    return true;
}

// Makes one marker per vertex and puts each back within 0 to 255, dropping any unwrapped position
// left by a drag.
void TViewInteraction::CharacterShown(const TCharacter& Current) {
    FMarkers.resize(Current.Points.size());
    for (size_t k = 0; k < Current.Points.size(); ++k)
        FMarkers[k] = {Current.Points[k].X + 128, Current.Points[k].Y + 128};
}

// Follows vertices that were given new values. An axis that is not asked for keeps its marker
// position, and the number of markers does not change.
void TViewInteraction::VerticesPlaced(const TCharacter& Current, bool X, bool Y) {
    const size_t n = std::min(Current.Points.size(), FMarkers.size());
    for (size_t i = 0; i < n; ++i) {
        if (X)
            FMarkers[i].X = Current.Points[i].X + 128;
        if (Y)
            FMarkers[i].Y = Current.Points[i].Y + 128;
    }
}

// Shifts only the markers; the vertices themselves are not touched. An index listed twice moves
// its marker twice.
void TViewInteraction::VerticesMoved(const std::vector<int>& Vertices, int DX, int DY) {
    // As a drag moves them: the corner follows the pointer unwrapped.
    for (int v : Vertices)
        if (InRange(v, FMarkers.size())) {
            FMarkers[static_cast<size_t>(v)].X += DX;
            FMarkers[static_cast<size_t>(v)].Y += DY;
        }
}
