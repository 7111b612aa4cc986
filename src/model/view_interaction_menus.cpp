/*
 * Fills the menus for a vertex or an edge and turns the chosen commands into edits of the
 * document. The commands take their target from the selection and mouse position held in Editor,
 * so those must be set before a command runs. Adding, deleting and detaching pass on the
 * document's answer, while the two toggles change FEdgeMenu first and put it back when the edit is
 * refused.
 */
#include "model/edge_parameters.h"
#include "model/editing_commands.h"
#include "model/view_interaction.h"

// What the context menus offer after a press with a button other than the left, and their
// commands on the selection and the last press.

void TViewInteraction::BuildMarkerMenu(int Vertex) {
    Editor.SelectedVertex = Vertex;
    FMarkerMenu.clear();
    const TCharacter& c = Current();
    // A corner keeps its vertex index above the lowest bit, so corner 7 belongs to vertex 3. A
    // polygon that uses the vertex at two corners gets two items.
    for (size_t i = 0; i < c.Polygons.size(); ++i)
        for (uint8_t corner : c.Polygons[i].Points)
            if ((corner >> 1) == Vertex)
                FMarkerMenu.push_back({DetachLabel(static_cast<int>(i)), static_cast<int>(i)});
    // A vertex no polygon uses can only be deleted; -1 marks the item as having no polygon.
    if (FMarkerMenu.empty())
        FMarkerMenu.push_back({CommandOf(TCommandId::DeletePoint).Caption, -1});
}

void TViewInteraction::PrepareEdgeMenu(const TPolygon& Polygon, int Edge) {
    FEdgeMenu.ColorChecked.fill(false);
    // The cast turns a negative Edge into a huge number, so it ends here too.
    if (static_cast<size_t>(Edge) >= Polygon.Parameters.size()) {
        FEdgeMenu.VolumeChecked = false;
        FEdgeMenu.ColorsEnabled = false;
        return;
    }
    FEdgeMenu.VolumeChecked = GetVolumeFlag(Polygon, Edge) != 0;
    FEdgeMenu.ColorsEnabled = FEdgeMenu.VolumeChecked;
    // Colours 5 to 7 have no item: none is checked then.
    const uint8_t colour = GetVolumeColor(Polygon, Edge);
    if (FEdgeMenu.VolumeChecked && colour < FEdgeMenu.ColorChecked.size())
        FEdgeMenu.ColorChecked[colour] = true;
}

TViewInteraction::TViewInteraction(TCharacterDocument& Document)
    : FDocument(Document), FView(Document.View()) {
    // The document is given a bare pointer to this object, which the destructor takes back, so the
    // document must outlive it.
    FDocument.SetFollower(this);
    CharacterShown(FDocument.Current());
}

TViewInteraction::~TViewInteraction() {
    FDocument.SetFollower(nullptr);
}

bool TViewInteraction::AddPointAtPress() {
    return FDocument.AddPoint(Editor.SelectedPolygon, Editor.SelectedEdge, Editor.LastMouseX,
                              Editor.LastMouseY);
}

bool TViewInteraction::AddPolygonAtPress() {
    return FDocument.AddPolygon(Editor.LastMouseX, Editor.LastMouseY);
}

bool TViewInteraction::DeleteSelectedVertex() {
    return FDocument.DeletePoint(Editor.SelectedVertex);
}

bool TViewInteraction::DetachSelectedVertex(int Polygon) {
    return FDocument.Detach(Editor.SelectedVertex, Polygon);
}

bool TViewInteraction::ToggleVolume() {
    const int polygon = Editor.SelectedPolygon, edge = Editor.SelectedEdge;
    // With nothing to edit the answer is still true, because false stands for a refusal.
    if (!FDocument.HasImage() || !FDocument.EdgeExists(polygon, edge))
        return true;
    const TEdgeMenuState menu = FEdgeMenu;
    FEdgeMenu.VolumeChecked = !FEdgeMenu.VolumeChecked;
    const bool on = FEdgeMenu.VolumeChecked;
    const bool done = FDocument.SetVolumeFlag(polygon, edge, on ? 1 : 0,
                                              CommandOf(TCommandId::Volume3D).HistoryLabel);
    if (done)
        FEdgeMenu.ColorsEnabled = on;
    else
        FEdgeMenu = menu;
    return done;
}

bool TViewInteraction::ToggleVolumeColor(int Item) {
    const int polygon = Editor.SelectedPolygon, edge = Editor.SelectedEdge;
    if (!FDocument.HasImage() || Item < 1 || Item > 5 || !FDocument.EdgeExists(polygon, edge))
        return true;
    const TEdgeMenuState menu = FEdgeMenu;
    // The item toggles; the edge takes the colour left checked, if any.
    auto& checked = FEdgeMenu.ColorChecked;
    // With colour 0 checked, Item 3 clears it and checks index 2, so colour becomes 2. Item 3
    // again unchecks it, and colour stays -1.
    const bool now = !checked[static_cast<size_t>(Item - 1)];
    if (now)
        checked.fill(false);
    checked[static_cast<size_t>(Item - 1)] = now;
    int colour = -1;
    for (size_t k = 0; k < checked.size() && colour < 0; ++k)
        if (checked[k])
            colour = static_cast<int>(k);
    const bool done = FDocument.SetVolumeColor(polygon, edge, colour, VolumeColorLabel(Item - 1));
    if (!done)
        FEdgeMenu = menu;
    return done;
}
