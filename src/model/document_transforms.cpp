#include <algorithm>
#include <cstring>
#include <string>

#include "model/character_document.h"
#include "model/edge_parameters.h"
#include "model/session_view.h"

// The whole-character transforms (flips, shifts, Rotate, Scale) and the edge parameter commands.
// None of them changes the record's length; all redraw without rebuilding the markers.

namespace {
// 8-bit arithmetic: results wrap around, and the flips complement the bits. Each works on the
// chosen bytes (Lanes) of a word and leaves the others, so one coordinate of four vertices
// changes at a time: the coordinates are every second byte, which compilers vectorise poorly.
constexpr uint64_t Ones = 0x0101010101010101ull;

struct TComplement {
    static uint64_t Word(uint64_t W, uint64_t Lanes) { return W ^ Lanes; }
};
struct TDecrement {
    // The other bytes are set, so a borrow out of a lane stops in the byte beside it.
    static uint64_t Word(uint64_t W, uint64_t Lanes) {
        return (W & ~Lanes) | (((W | ~Lanes) - (Lanes & Ones)) & Lanes);
    }
};
struct TIncrement {
    // The other bytes are cleared, so a carry out of a lane stops in the byte beside it.
    static uint64_t Word(uint64_t W, uint64_t Lanes) {
        return (W & ~Lanes) | (((W & Lanes) + (Lanes & Ones)) & Lanes);
    }
};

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
    auto map = [&](size_t At, size_t N) {
        uint64_t word = 0;
        std::memcpy(&word, bytes + At, N);
        word = TOp::Word(word, lanes);
        std::memcpy(bytes + At, &word, N);
    };
    size_t at = 0;
    for (; at + sizeof lanes <= count; at += sizeof lanes)
        map(at, sizeof lanes);
    if (at < count)
        map(at, count - at);
}
}  // namespace

template <typename TOp>
bool TCharacterDocument::Transform(bool OnX) {
    if (!FHasImage)
        return true;
    return RunEditOnWholeTable([&](TCharacter& c) { MapCoordinate<TOp>(c.Points, OnX); },
                               TFinish::WriteThenDraw,
                               [&] {
                                   if (FFollower)
                                       FFollower->VerticesPlaced(Current(), OnX, !OnX);
                               });
}

bool TCharacterDocument::FlipX() {
    NameNextEntry(TCommandId::FlipX);
    return Transform<TComplement>(true);
}
bool TCharacterDocument::FlipY() {
    NameNextEntry(TCommandId::FlipY);
    return Transform<TComplement>(false);
}
bool TCharacterDocument::ShiftUp() {
    NameNextEntry(TCommandId::ShiftUp);
    return Transform<TDecrement>(false);
}
bool TCharacterDocument::ShiftDown() {
    NameNextEntry(TCommandId::ShiftDown);
    return Transform<TIncrement>(false);
}
bool TCharacterDocument::ShiftLeft() {
    NameNextEntry(TCommandId::ShiftLeft);
    return Transform<TDecrement>(true);
}
bool TCharacterDocument::ShiftRight() {
    NameNextEntry(TCommandId::ShiftRight);
    return Transform<TIncrement>(true);
}

bool TCharacterDocument::PlaceEveryVertex(std::string Label,
                                          const std::function<TVertexPlace(TShortPoint)>& Place) {
    if (!FHasImage)
        return true;
    std::vector<TShortPoint> placed;
    placed.reserve(Current().Points.size());
    for (const TShortPoint& p : Current().Points) {
        const TVertexPlace to = Place(p);
        if (!FitsCoordinates(to)) {
            // Unlike the flips and shifts nothing wraps: a figure torn apart is no one's aim.
            FView.ShowMessage(VertexOutsideMessage(static_cast<int>(placed.size()), to));
            return false;
        }
        placed.push_back({static_cast<int8_t>(to.X), static_cast<int8_t>(to.Y)});
    }
    NameNextEntry(std::move(Label));
    return RunEditOnWholeTable([&](TCharacter& c) { c.Points = placed; }, TFinish::WriteThenDraw,
                               [&] {
                                   if (FFollower)
                                       FFollower->VerticesPlaced(Current(), true, true);
                               });
}

bool TCharacterDocument::Rotate(int Degrees) {
    return PlaceEveryVertex(RotateLabel(Degrees),
                            [&](TShortPoint p) { return RotatedVertex(p, Degrees); });
}

bool TCharacterDocument::Scale(int PercentX, int PercentY) {
    return PlaceEveryVertex(ScaleLabel(PercentX, PercentY),
                            [&](TShortPoint p) { return ScaledVertex(p, PercentX, PercentY); });
}

bool TCharacterDocument::EdgeExists(int Polygon, int Edge) const {
    const TCharacter& c = Current();
    if (Polygon < 0 || static_cast<size_t>(Polygon) >= c.Polygons.size())
        return false;
    const TPolygon& p = c.Polygons[static_cast<size_t>(Polygon)];
    return Edge >= 0 && static_cast<size_t>(Edge) < p.Points.size() &&
           static_cast<size_t>(Edge) < p.Parameters.size();
}

bool TCharacterDocument::SetVolumeFlag(int Polygon, int Edge, int Flag, std::string Label) {
    if (!FHasImage || !EdgeExists(Polygon, Edge))
        return true;
    NameNextEntry(Label.empty() ? VolumeFlagLabel(Flag) : std::move(Label));
    return RunEditOnWholeTable(
        [&](TCharacter& c) {
            ::SetVolumeFlag(c.Polygons[static_cast<size_t>(Polygon)], Edge, Flag);
        },
        TFinish::WriteThenDraw);
}

bool TCharacterDocument::SetVolumeColor(int Polygon, int Edge, int Colour, std::string Label) {
    if (!FHasImage || !EdgeExists(Polygon, Edge))
        return true;
    NameNextEntry(Label.empty() ? VolumeColorLabel(Colour) : std::move(Label));
    return RunEditOnWholeTable(
        [&](TCharacter& c) {
            if (Colour >= 0)
                ::SetVolumeColor(c.Polygons[static_cast<size_t>(Polygon)], Edge,
                                 static_cast<uint8_t>(Colour));
        },
        TFinish::DrawThenWrite);
}
