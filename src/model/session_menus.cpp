#include "model/edge_parameters.h"
#include "model/editing_session.h"

// What the context menus offer after a press with a button other than the left.

void TEditingSession::BuildMarkerMenu(int Vertex) {
    Editor.SelectedVertex = Vertex;
    FMarkerMenu.clear();
    const TCharacter& c = Current();
    for (size_t i = 0; i < c.Polygons.size(); ++i)
        for (uint8_t corner : c.Polygons[i].Points)
            if ((corner >> 1) == Vertex)
                FMarkerMenu.push_back({DetachLabel(static_cast<int>(i)), static_cast<int>(i)});
    if (FMarkerMenu.empty())
        FMarkerMenu.push_back({CommandOf(TCommandId::DeletePoint).Caption, -1});
}

void TEditingSession::PrepareEdgeMenu(const TPolygon& Polygon, int Edge) {
    FEdgeMenu.ColorChecked.fill(false);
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
