#include "model/character_document.h"

// A vertex or an edge moved by an offset, as a script names them: the edits a drag of the
// vertex's marker or of the edge's line makes, written back as every edit is.

namespace {

int8_t Wrap(int32_t V) {
    return static_cast<int8_t>(static_cast<uint8_t>(V));
}

bool InRange(int Index, size_t Size) {
    return Index >= 0 && static_cast<size_t>(Index) < Size;
}

void MoveBy(TShortPoint& P, int DX, int DY) {
    P.X = Wrap(P.X + DX);
    P.Y = Wrap(P.Y + DY);
}

}  // namespace

bool TCharacterDocument::MoveVertex(int Vertex, int DX, int DY) {
    if (!FHasImage || !InRange(Vertex, Current().Points.size()))
        return true;
    NameNextEntry(TCommandId::MoveVertex);
    return RunEditOnWholeTable(
        [&](TCharacter& c) { MoveBy(c.Points[static_cast<size_t>(Vertex)], DX, DY); },
        TFinish::WriteThenDraw,
        [&] {
            if (FFollower)
                FFollower->VerticesMoved({Vertex}, DX, DY);
        });
}

bool TCharacterDocument::MoveEdge(int Polygon, int Edge, int DX, int DY) {
    if (!FHasImage || !EdgeExists(Polygon, Edge))
        return true;
    const TPolygon& p = Current().Polygons[static_cast<size_t>(Polygon)];
    const size_t count = p.Points.size();
    // Both ends, each by the offset: an edge from a vertex to itself moves it twice.
    const std::vector<int> ends = {p.Points[static_cast<size_t>(Edge)] >> 1,
                                   p.Points[(static_cast<size_t>(Edge) + 1) % count] >> 1};
    NameNextEntry(TCommandId::MoveEdge);
    return RunEditOnWholeTable(
        [&](TCharacter& c) {
            for (int v : ends)
                if (InRange(v, c.Points.size()))
                    MoveBy(c.Points[static_cast<size_t>(v)], DX, DY);
        },
        TFinish::WriteThenDraw,
        [&] {
            if (FFollower)
                FFollower->VerticesMoved(ends, DX, DY);
        });
}
