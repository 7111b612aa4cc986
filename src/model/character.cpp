#include "model/character.h"

#include <utility>

bool TPolygon::DeletePoint(int32_t Index) {
    const int k = FindCorner(Index);
    if (k < 0)
        return true;
    if (Points.size() <= 3)
        return false;
    Points.erase(Points.begin() + k);
    if (static_cast<size_t>(k) < Parameters.size())
        Parameters.erase(Parameters.begin() + k);
    --PointsCount;
    return true;
}

int TPolygon::FindCorner(int32_t Index) const {
    for (size_t k = 0; k < Points.size(); ++k)
        if ((Points[k] >> 1) == Index)
            return static_cast<int>(k);
    return -1;
}

int32_t TCharacter::Size() const {
    int32_t size = 5 + 2 * PointsCount + 9 * PolygonsCount;
    for (size_t k = 0; k < PolygonsCount && k < Polygons.size(); ++k)
        size += 2 * Polygons[k].PointsCount;
    return size;
}

void TCharacter::AppendTo(std::vector<uint8_t>& Out) const {
    // Arrays shorter than their counts (never made by the reader or the edits) write zeros,
    // so the form is always exactly Size() bytes.
    auto at = [](const auto& v, size_t i) { return i < v.size() ? v[i] : decltype(v[0]){}; };
    Out.push_back(PointsCount);
    for (size_t i = 0; i < PointsCount; ++i) {
        const TShortPoint p = at(Points, i);
        Out.push_back(static_cast<uint8_t>(p.X));
        Out.push_back(static_cast<uint8_t>(p.Y));
    }
    Out.push_back(PolygonsCount);
    static const TPolygon empty;
    for (size_t k = 0; k < PolygonsCount; ++k) {
        const TPolygon& g = k < Polygons.size() ? Polygons[k] : empty;
        Out.push_back(g.PointsCount);
        for (size_t j = 0; j < g.PointsCount; ++j)
            Out.push_back(at(g.Points, j));
        for (size_t j = 0; j < g.PointsCount; ++j)
            Out.push_back(at(g.Parameters, j));
    }
    Out.insert(Out.end(), Unk1.begin(), Unk1.end());
    for (size_t k = 0; k < PolygonsCount; ++k) {
        const std::array<uint8_t, 8> e = at(PolygonsNumbers, k);
        Out.insert(Out.end(), e.begin(), e.end());
    }
}

std::vector<uint8_t> TCharacter::ToArray() const {
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(Size()));
    AppendTo(out);
    return out;
}

const TShortPoint* TCharacter::VertexOfCorner(uint8_t CornerByte) const {
    const size_t v = CornerByte >> 1;
    return v < Points.size() && v < PointsCount ? &Points[v] : nullptr;
}

TShortPoint* TCharacter::VertexOfCorner(uint8_t CornerByte) {
    return const_cast<TShortPoint*>(std::as_const(*this).VertexOfCorner(CornerByte));
}

bool SameRecord(const TCharacter& A, const TCharacter& B) {
    return A.Address == B.Address && A.ToArray() == B.ToArray();
}

bool SameTable(const TCharacters& A, const TCharacters& B) {
    for (int i = 0; i < CharacterCount; ++i)
        if (!SameRecord(A[static_cast<size_t>(i)], B[static_cast<size_t>(i)]))
            return false;
    return true;
}
