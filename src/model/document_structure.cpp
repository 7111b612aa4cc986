/*
 * Grows or shrinks the current character by vertices, corners and polygons. Each command checks
 * its request against the current record, names the history entry and hands the change to
 * RunEditOnWholeTable, which shifts the records stored behind, then writes back or undoes
 * everything. A corner byte is twice its vertex's index, so adding or deleting vertices must keep
 * these bytes in step with the vertex array. False means the user was shown a refusal; true also
 * covers requests with nothing to act on.
 */
#include <string>

#include "model/character_document.h"
#include "model/polygon_tables.h"
#include "model/record_limits.h"
#include "model/session_view.h"

// The commands that change the record's length: add a point on an edge, add a polygon, delete
// a point, detach a point from one polygon.

namespace {

const char* const MinimalVerticesMessage =
    "Minimal vertices count is must be 3!\r\nDelete command rejected!";
const char* const MinimalCornersMessage = "At least a three vertices must be in polygon!";

using RecordLimits::LastReferableVertex;
using RecordLimits::MaxPolygons;
constexpr int MaxCount = RecordLimits::MaxCorners;

// A press position in view pixels as a vertex coordinate.
int8_t ViewToVertex(int32_t Pixel) {
    // Pixel 128 is coordinate 0: pixel 0 gives -128 and 255 gives 127. Pixels outside that range
    // wrap modulo 256.
    return static_cast<int8_t>(static_cast<uint8_t>(Pixel - 128));
}

// Counts rather than searches, because a polygon may name one vertex at several corners.
int CornersNaming(const TPolygon& Polygon, int Vertex) {
    int n = 0;
    for (uint8_t b : Polygon.Points)
        n += (b >> 1) == Vertex;
    return n;
}

}  // namespace

bool TCharacterDocument::AddPoint(int Polygon, int Edge, int X, int Y) {
    const int polygon = Polygon, edge = Edge;
    if (!FHasImage || !EdgeExists(polygon, edge))
        return true;
    const TCharacter& current = Current();
    const int n = current.PointsCount;
    // The new vertex takes index n. Index 127 is stored as 254, but 128 would need 256, which a
    // corner byte cannot hold.
    if (n > LastReferableVertex) {
        FView.ShowMessage("Add New Point refused: the new vertex would get index " +
                          std::to_string(n) +
                          ", but a polygon corner can name only vertices 0 to 127.");
        return false;
    }
    if (current.Polygons[static_cast<size_t>(polygon)].PointsCount >= MaxCount) {
        FView.ShowMessage("Add New Point refused: a polygon holds at most 255 corners.");
        return false;
    }
    const TShortPoint v{ViewToVertex(X), ViewToVertex(Y)};
    NameNextEntry(TCommandId::AddPoint);
    return RunEditOnWholeTable(
        [&](TCharacter& c) {
            ++c.PointsCount;
            c.Points.push_back(v);
            TPolygon& p = c.Polygons[static_cast<size_t>(polygon)];
            ++p.PointsCount;
            const auto at = static_cast<std::ptrdiff_t>(edge) + 1;
            // The new corner splits the edge, and both halves keep its parameter. With corner
            // bytes 0, 2, 4 and n = 3, splitting edge 1 gives 0, 2, 6, 4; on the last edge the
            // corner is appended.
            const uint8_t parameter = p.Parameters[static_cast<size_t>(edge)];
            p.Points.insert(p.Points.begin() + at, static_cast<uint8_t>(n * 2));
            p.Parameters.insert(p.Parameters.begin() + at, parameter);
        },
        TFinish::WriteThenShow);
}

bool TCharacterDocument::AddPolygon(int X, int Y) {
    if (!FHasImage)
        return true;
    const TCharacter& current = Current();
    const int n = current.PointsCount;
    if (current.PolygonsCount >= MaxPolygons) {
        FView.ShowMessage("Add New Polygon refused: a character holds at most 10 polygons.");
        return false;
    }
    // Three vertices are added, so the last index decides: n = 125 still fits with 127, n = 126
    // does not.
    if (n + 2 > LastReferableVertex) {
        FView.ShowMessage("Add New Polygon refused: the new vertices would get indexes " +
                          std::to_string(n) + " to " + std::to_string(n + 2) +
                          ", but a polygon corner can name only vertices 0 to 127.");
        return false;
    }
    const TShortPoint v{ViewToVertex(X), ViewToVertex(Y)};
    NameNextEntry(TCommandId::AddPolygon);
    return RunEditOnWholeTable(
        [&](TCharacter& c) {
            // All three vertices start at the press position, so the new polygon has no area until
            // they are moved apart.
            c.Points.insert(c.Points.end(), 3, v);
            c.PointsCount = static_cast<uint8_t>(c.PointsCount + 3);
            ++c.PolygonsCount;
            c.Polygons.resize(c.PolygonsCount);
            c.PolygonsNumbers.resize(c.PolygonsCount);
            const size_t m = c.Polygons.size() - 1;
            TPolygon& p = c.Polygons[m];
            p.Name = PolygonName(static_cast<int>(m));
            p.CharacterIndex = FCurrentCharacter;  // as the reader names it
            p.PolygonIndex = static_cast<int32_t>(m);
            p.PointsCount = 3;
            const int count = c.PointsCount;
            // The count already includes the new vertices: with 5 before it is 8, and the bytes
            // 10, 12, 14 name vertices 5, 6 and 7.
            p.Points = {static_cast<uint8_t>((count - 3) * 2),
                        static_cast<uint8_t>((count - 2) * 2),
                        static_cast<uint8_t>((count - 1) * 2)};
            // Volume colour 1 and volume flag 2 on each edge.
            p.Parameters = {0x21, 0x21, 0x21};
        },
        TFinish::ShowThenWrite);
}

bool TCharacterDocument::DeletePoint(int Vertex) {
    if (!FHasImage)
        return true;
    NameNextEntry(TCommandId::DeletePoint);
    const TCharacter& current = Current();
    const int n = current.PointsCount;
    if (n <= 3) {
        TakeSnapshot();
        FView.ShowMessage(MinimalVerticesMessage);
        return false;
    }
    const int vertex = Vertex;
    const bool exists =
        vertex >= 0 && vertex < n && static_cast<size_t>(vertex) < current.Points.size();
    if (exists) {
        // Every corner naming the vertex goes with it; a polygon that would keep fewer than three
        // corners refuses before anything is recorded.
        for (const TPolygon& p : current.Polygons) {
            const int naming = CornersNaming(p, vertex);
            // Polygons that do not name the vertex are left out of the test. One with four
            // corners, two of them naming it, would keep two and so refuses.
            if (naming > 0 && static_cast<int>(p.Points.size()) - naming < 3) {
                FView.ShowMessage(MinimalCornersMessage);
                return false;
            }
        }
    }
    return RunEditOnWholeTable(
        [&](TCharacter& c) {
            // A vertex that does not exist still passes through as an edit without change,
            // snapshot included.
            if (!exists)
                return;
            c.Points.erase(c.Points.begin() + vertex);
            --c.PointsCount;
            // Must come before the renumbering: after it, corners of the next vertex would carry
            // this index and be deleted too.
            for (TPolygon& p : c.Polygons)
                while (p.FindCorner(vertex) >= 0 && p.DeletePoint(vertex)) {
                }
            // Later vertices moved down one place, so their bytes drop by 2. After deleting vertex
            // 4, byte 12 (vertex 6) becomes 10 (vertex 5).
            for (TPolygon& p : c.Polygons)
                for (uint8_t& r : p.Points)
                    if ((r >> 1) > vertex)
                        r = static_cast<uint8_t>(r - 2);
        },
        TFinish::ShowThenWrite);
}

bool TCharacterDocument::Detach(int Vertex, int Polygon) {
    if (!FHasImage)
        return true;
    const TCharacter& current = Current();
    if (Polygon < 0 || static_cast<size_t>(Polygon) >= current.Polygons.size())
        return true;
    const int vertex = Vertex;
    const TPolygon& target = current.Polygons[static_cast<size_t>(Polygon)];
    // Worked out before the edit, which may change the polygon. A rejected detach still runs the
    // edit, with its snapshot and write-back, and only then shows the message.
    const bool rejected = target.FindCorner(vertex) >= 0 && target.Points.size() <= 3;
    NameNextEntry(DetachLabel(Polygon));
    const bool done = RunEditOnWholeTable(
        [&](TCharacter& c) { c.Polygons[static_cast<size_t>(Polygon)].DeletePoint(vertex); },
        TFinish::ShowThenWrite, {}, rejected ? MinimalCornersMessage : nullptr);
    return done && !rejected;
}
