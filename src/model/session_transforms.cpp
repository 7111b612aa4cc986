/*
 * Changes the current character as a whole or sets the parameters of one edge, handing each change
 * to RunEditOnWholeTable as a callback. Flips and shifts map one coordinate of the vertices in
 * place and wrap, while Rotate and Scale first compute every new position and give up if one does
 * not fit. After either kind, a second callback moves the existing markers onto the vertices. The
 * edge commands check the edge before they touch it, and the two that work from the menu put its
 * state back when the edit fails.
 */
#include <algorithm>
#include <cstring>
#include <string>

#include "model/edge_parameters.h"
#include "model/editing_session.h"
#include "model/session_view.h"

// The whole-character transforms (flips, shifts, Rotate, Scale) and the edge parameter commands.
// None of them changes the record's length; all redraw without rebuilding the markers.

namespace {
// 8-bit arithmetic: results wrap around, and the flips complement the bits. Each works on the
// chosen bytes (Lanes) of a word and leaves the others, so one coordinate of four vertices
// changes at a time: the coordinates are every second byte, which compilers vectorise poorly.
constexpr uint64_t Ones = 0x0101010101010101ull;

// XOR with 0xFF turns a coordinate v into -v - 1: 5 becomes -6 and -128 becomes 127. Every byte
// thus has a partner in range, and a second flip restores the first value.
struct TComplement {
    static uint64_t Word(uint64_t W, uint64_t Lanes) { return W ^ Lanes; }
};
struct TDecrement {
    // The other bytes are set, so a borrow out of a lane stops in the byte beside it.
    static uint64_t Word(uint64_t W, uint64_t Lanes) {
        // A lane of 0x00 becomes 0xFF, and the borrow turns the 0xFF beside it into 0xFE, which
        // the final mask drops. Coordinate -128 (0x80) wraps to 127 (0x7F).
        return (W & ~Lanes) | (((W | ~Lanes) - (Lanes & Ones)) & Lanes);
    }
};
struct TIncrement {
    // The other bytes are cleared, so a carry out of a lane stops in the byte beside it.
    static uint64_t Word(uint64_t W, uint64_t Lanes) {
        // A lane of 0xFF becomes 0x00, and its carry leaves 1 in the cleared byte beside it, which
        // the mask drops. Coordinate 127 (0x7F) wraps to -128 (0x80).
        return (W & ~Lanes) | (((W & Lanes) + (Lanes & Ones)) & Lanes);
    }
};

// Applies TOp to X or Y of every vertex, four vertices to a word. An empty list runs neither the
// loop nor the tail.
template <typename TOp>
void MapCoordinate(std::vector<TShortPoint>& Points, bool OnX) {
    static_assert(sizeof(TShortPoint) == 2, "vertices are X, Y byte pairs");
    // The lanes as bytes in memory order, so the word holds them whatever the byte order.
    static constexpr uint8_t XLanes[8] = {0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0};
    static constexpr uint8_t YLanes[8] = {0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF};
    uint64_t lanes;
    std::memcpy(&lanes, OnX ? XLanes : YLanes, sizeof lanes);
    auto* bytes = reinterpret_cast<uint8_t*>(Points.data());
    const size_t count = 2 * Points.size();
    // Copying through memcpy allows any alignment. With N below 8 the rest of the word stays zero,
    // and whatever TOp makes of those bytes is not copied back.
    auto map = [&](size_t At, size_t N) {
        uint64_t word = 0;
        std::memcpy(&word, bytes + At, N);
        word = TOp::Word(word, lanes);
        std::memcpy(bytes + At, &word, N);
    };
    size_t at = 0;
    for (; at + sizeof lanes <= count; at += sizeof lanes)
        map(at, sizeof lanes);
    // The byte count is even, so a tail holds 2, 4 or 6 bytes: five vertices make 10 bytes, one
    // full word and a tail of 2. Mapping a full word here would write past the vector's end.
    if (at < count)
        map(at, count - at);
}
}  // namespace

// TOp decides how a coordinate changes and OnX which one. Without an image there is nothing to
// change, and that counts as success.
template <typename TOp>
bool TEditingSession::Transform(bool OnX) {
    if (!FHasImage)
        return true;
    return RunEditOnWholeTable([&](TCharacter& c) { MapCoordinate<TOp>(c.Points, OnX); },
                               TFinish::WriteThenDraw,
                               [&] {
                                   const TCharacter& c = Current();
                                   // The smaller count bounds the loop because the markers are a
                                   // separate list and need not match the vertices in number.
                                   const size_t n = std::min(c.Points.size(), FMarkers.size());
                                   // Only the changed axis is written. Adding 128 maps the stored
                                   // -128 to 127 onto view pixels 0 to 255.
                                   if (OnX)
                                       for (size_t i = 0; i < n; ++i)
                                           FMarkers[i].X = c.Points[i].X + 128;
                                   else
                                       for (size_t i = 0; i < n; ++i)
                                           FMarkers[i].Y = c.Points[i].Y + 128;
                               });
}

bool TEditingSession::btnFlipByXClick() {
    NameNextEntry(TCommandId::FlipX);
    return Transform<TComplement>(true);
}
bool TEditingSession::btnFlipByYClick() {
    NameNextEntry(TCommandId::FlipY);
    return Transform<TComplement>(false);
}
// Y grows downward on the view, so moving up decrements it.
bool TEditingSession::btnShiftUpClick() {
    NameNextEntry(TCommandId::ShiftUp);
    return Transform<TDecrement>(false);
}
bool TEditingSession::btnShiftDownClick() {
    NameNextEntry(TCommandId::ShiftDown);
    return Transform<TIncrement>(false);
}
bool TEditingSession::btnShiftLeftClick() {
    NameNextEntry(TCommandId::ShiftLeft);
    return Transform<TDecrement>(true);
}
bool TEditingSession::btnShiftRightClick() {
    NameNextEntry(TCommandId::ShiftRight);
    return Transform<TIncrement>(true);
}

// Place gives the new position of one vertex. Every result is collected before the edit starts, so
// a refusal leaves the character as it was and names no history entry.
bool TEditingSession::PlaceEveryVertex(std::string Label,
                                       const std::function<TVertexPlace(TShortPoint)>& Place) {
    if (!FHasImage)
        return true;
    std::vector<TShortPoint> placed;
    placed.reserve(Current().Points.size());
    for (const TShortPoint& p : Current().Points) {
        const TVertexPlace to = Place(p);
        // One entry has been added for each earlier vertex, so placed.size() is the index of the
        // vertex that fails, and only the first such vertex is reported.
        if (!FitsCoordinates(to)) {
            // Unlike the flips and shifts nothing wraps: a figure torn apart is no one's aim.
            FView.ShowMessage(VertexOutsideMessage(static_cast<int>(placed.size()), to));
            return false;
        }
        // The range check above is what makes these narrowing casts keep the value.
        placed.push_back({static_cast<int8_t>(to.X), static_cast<int8_t>(to.Y)});
    }
    NameNextEntry(std::move(Label));
    return RunEditOnWholeTable([&](TCharacter& c) { c.Points = placed; }, TFinish::WriteThenDraw,
                               [&] {
                                   const std::vector<TShortPoint>& points = Current().Points;
                                   const size_t n = std::min(points.size(), FMarkers.size());
                                   for (size_t i = 0; i < n; ++i)
                                       FMarkers[i] = {points[i].X + 128, points[i].Y + 128};
                               });
}

bool TEditingSession::Rotate(int Degrees) {
    return PlaceEveryVertex(RotateLabel(Degrees),
                            [&](TShortPoint p) { return RotatedVertex(p, Degrees); });
}

bool TEditingSession::Scale(int PercentX, int PercentY) {
    return PlaceEveryVertex(ScaleLabel(PercentX, PercentY),
                            [&](TShortPoint p) { return ScaledVertex(p, PercentX, PercentY); });
}

// An edge needs both a corner and a parameter entry. The two lists can differ in length, so a
// corner without parameters counts as no edge, and callers may index both once this returns true.
bool TEditingSession::EdgeExists(int Polygon, int Edge) const {
    const TCharacter& c = Current();
    if (Polygon < 0 || static_cast<size_t>(Polygon) >= c.Polygons.size())
        return false;
    const TPolygon& p = c.Polygons[static_cast<size_t>(Polygon)];
    return Edge >= 0 && static_cast<size_t>(Edge) < p.Points.size() &&
           static_cast<size_t>(Edge) < p.Parameters.size();
}

bool TEditingSession::Add3DVolume1Click() {
    const int polygon = Editor.SelectedPolygon, edge = Editor.SelectedEdge;
    if (!FHasImage || !EdgeExists(polygon, edge))
        return true;
    // Kept because the check mark is toggled before the edit runs and must return to its old state
    // if the edit fails.
    const TEdgeMenuState menu = FEdgeMenu;
    NameNextEntry(TCommandId::Volume3D);
    // The new flag comes from the menu's check mark, not from the stored bit, so the menu must
    // have been prepared for the selected edge beforehand.
    FEdgeMenu.VolumeChecked = !FEdgeMenu.VolumeChecked;
    const bool on = FEdgeMenu.VolumeChecked;
    const bool done = RunEditOnWholeTable(
        [&](TCharacter& c) {
            SetVolumeFlag(c.Polygons[static_cast<size_t>(polygon)], edge, on ? 1 : 0);
        },
        TFinish::WriteThenDraw, [&] { FEdgeMenu.ColorsEnabled = on; });
    if (!done)
        FEdgeMenu = menu;
    return done;
}

// Items count from 1 and colours from 0: item 3 sets colour 2. An item outside 1 to 5 is ignored
// and reported as success.
bool TEditingSession::VolumeColor11Click(int Item) {
    const int polygon = Editor.SelectedPolygon, edge = Editor.SelectedEdge;
    if (!FHasImage || Item < 1 || Item > 5 || !EdgeExists(polygon, edge))
        return true;
    const TEdgeMenuState menu = FEdgeMenu;
    NameNextEntry(VolumeColorLabel(Item - 1));
    const bool done = RunEditOnWholeTable(
        [&](TCharacter& c) {
            auto& checked = FEdgeMenu.ColorChecked;
            // Choosing an unchecked item clears the others first, so one at most stays checked.
            // Choosing the checked one leaves none checked; the loop below then finds nothing and
            // the stored colour stays.
            const bool now = !checked[static_cast<size_t>(Item - 1)];
            if (now)
                checked.fill(false);
            checked[static_cast<size_t>(Item - 1)] = now;
            for (size_t k = 0; k < checked.size(); ++k) {
                if (!checked[k])
                    continue;
                SetVolumeColor(c.Polygons[static_cast<size_t>(polygon)], edge,
                               static_cast<uint8_t>(k));
                break;
            }
        },
        TFinish::DrawThenWrite);
    if (!done)
        FEdgeMenu = menu;
    return done;
}

// Takes the edge from its arguments instead of the selection and leaves the edge menu's state
// alone. An edge that does not exist is skipped with a true result.
bool TEditingSession::SetEdgeVolumeFlag(int Polygon, int Edge, int Flag) {
    if (!FHasImage || !EdgeExists(Polygon, Edge))
        return true;
    NameNextEntry(VolumeFlagLabel(Flag));
    return RunEditOnWholeTable(
        [&](TCharacter& c) { SetVolumeFlag(c.Polygons[static_cast<size_t>(Polygon)], Edge, Flag); },
        TFinish::WriteThenDraw);
}

bool TEditingSession::SetEdgeVolumeColor(int Polygon, int Edge, int Colour) {
    if (!FHasImage || !EdgeExists(Polygon, Edge))
        return true;
    NameNextEntry(VolumeColorLabel(Colour));
    return RunEditOnWholeTable(
        [&](TCharacter& c) {
            SetVolumeColor(c.Polygons[static_cast<size_t>(Polygon)], Edge,
                           static_cast<uint8_t>(Colour));
        },
        TFinish::DrawThenWrite);
}
