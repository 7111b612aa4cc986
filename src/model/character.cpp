/*
 * Edits polygon corner lists, turns a character record into its ROM byte form and compares records
 * through that form. AppendTo sizes the output with Size() and EncodeTo fills it; ToArray and the
 * comparisons build on those two, so Size() and the bytes EncodeTo writes must change together.
 */
#include "model/character.h"

#include <algorithm>
#include <cstring>
#include <utility>

// The search comes before the three-corner refusal, so a triangle that does not use the vertex
// still returns true. One call removes one corner; a vertex named by several corners needs
// repeated calls.
bool TPolygon::DeletePoint(int32_t Index) {
    const int k = FindCorner(Index);
    if (k < 0)
        return true;
    if (Points.size() <= 3)
        return false;
    Points.erase(Points.begin() + k);
    // Parameters[k] belongs to the edge starting at corner k, so it goes with its corner; the edge
    // before keeps its own parameter and now runs to the following corner.
    if (static_cast<size_t>(k) < Parameters.size())
        Parameters.erase(Parameters.begin() + k);
    --PointsCount;
    return true;
}

int TPolygon::FindCorner(int32_t Index) const {
    // Bit 0 is dropped, so corner bytes 6 and 7 both name vertex 3.
    for (size_t k = 0; k < Points.size(); ++k)
        if ((Points[k] >> 1) == Index)
            return static_cast<int>(k);
    return -1;
}

uint8_t* TCharacter::EncodeTo(uint8_t* Out) const {
    // Arrays shorter than their counts (never made by the reader or the edits) are padded with
    // zeros, so the form is always exactly Size() bytes.
    auto copy = [&Out](const uint8_t* from, size_t available, size_t count) {
        const size_t n = std::min(available, count);
        if (n > 0)
            std::memcpy(Out, from, n);
        if (count > n)
            std::memset(Out + n, 0, count - n);
        Out += count;
    };
    static_assert(sizeof(TShortPoint) == 2, "vertices are stored as X, Y byte pairs");
    *Out++ = PointsCount;
    copy(reinterpret_cast<const uint8_t*>(Points.data()), 2 * Points.size(), 2u * PointsCount);
    *Out++ = PolygonsCount;
    static const TPolygon empty;
    for (size_t k = 0; k < PolygonsCount; ++k) {
        const TPolygon& g = k < Polygons.size() ? Polygons[k] : empty;
        *Out++ = g.PointsCount;
        copy(g.Points.data(), g.Points.size(), g.PointsCount);
        copy(g.Parameters.data(), g.Parameters.size(), g.PointsCount);
    }
    copy(Unk1.data(), Unk1.size(), Unk1.size());
    copy(reinterpret_cast<const uint8_t*>(PolygonsNumbers.data()), 8 * PolygonsNumbers.size(),
         8u * PolygonsCount);
    return Out;
}

void TCharacter::AppendTo(std::vector<uint8_t>& Out) const {
    const size_t base = Out.size();
    Out.resize(base + static_cast<size_t>(Size()));
    EncodeTo(Out.data() + base);
}

std::vector<uint8_t> TCharacter::ToArray() const {
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(Size()));
    AppendTo(out);
    return out;
}

const TShortPoint* TCharacter::VertexOfCorner(uint8_t CornerByte) const {
    // Byte 9 names vertex 4, which needs at least five vertices both in the array and by the
    // count.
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
