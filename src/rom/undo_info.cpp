#include "rom/undo_info.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "rom/bitstream.h"

// A difference between two snapshots of one length is a list of spans, each
//   varint  distance from the end of the previous span (from 0 for the first)
//   varint  span length
//   bitmap  one bit per byte of the span (low bit first): set where the snapshots differ
//   bytes   one snapshot's byte at every set bit, in order
// Differing bytes fewer than Gap apart share a span, so a change of every second byte (the x
// of every vertex) costs its bytes and a bit each.

namespace {

constexpr size_t Gap = 8;

void PutVarint(std::vector<uint8_t>& Out, size_t Value) {
    while (Value >= 0x80) {
        Out.push_back(static_cast<uint8_t>(Value | 0x80));
        Value >>= 7;
    }
    Out.push_back(static_cast<uint8_t>(Value));
}

size_t GetVarint(const uint8_t*& In) {
    size_t value = 0;
    for (int shift = 0;; shift += 7) {
        const uint8_t b = *In++;
        value |= static_cast<size_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0)
            return value;
    }
}

// The first position from From on where A and B differ, or Count.
size_t NextDifference(const uint8_t* A, const uint8_t* B, size_t From, size_t Count) {
    while (From + 8 <= Count) {
        uint64_t a, b;
        std::memcpy(&a, A + From, 8);
        std::memcpy(&b, B + From, 8);
        if (a != b)
            break;
        From += 8;
    }
    while (From < Count && A[From] == B[From])
        ++From;
    return From;
}

// Whether more than a quarter of the 8-byte words differ: an edit that moves records changes
// most of the region, and its difference would cost more to make and to keep than the bytes.
bool MostlyDifferent(const uint8_t* A, const uint8_t* B, size_t Count) {
    size_t differing = 0;
    for (size_t i = 0; i + 8 <= Count; i += 8)
        differing += std::memcmp(A + i, B + i, 8) != 0;
    return differing * 4 > Count / 8;
}

// The difference of Kept against Other, holding Kept's bytes.
std::vector<uint8_t> Difference(const uint8_t* Kept, const uint8_t* Other, size_t Count) {
    std::vector<uint8_t> out;
    out.reserve(Count / 4);
    size_t previousEnd = 0;
    size_t next = NextDifference(Kept, Other, 0, Count);
    while (next < Count) {
        const size_t first = next;
        size_t last = first;
        for (;;) {
            next = NextDifference(Kept, Other, last + 1, Count);
            if (next >= Count || next - last > Gap)
                break;
            last = next;
        }
        const size_t span = last - first + 1;
        PutVarint(out, first - previousEnd);
        PutVarint(out, span);
        const size_t bitmap = out.size();
        out.resize(out.size() + (span + 7) / 8, 0);
        for (size_t k = 0; k < span; ++k) {
            // Whole equal words inside a span leave their bits clear.
            if (k % 8 == 0 && k + 8 <= span &&
                std::memcmp(Kept + first + k, Other + first + k, 8) == 0) {
                k += 7;
                continue;
            }
            if (Kept[first + k] != Other[first + k]) {
                out[bitmap + k / 8] |= static_cast<uint8_t>(1u << (k % 8));
                out.push_back(Kept[first + k]);
            }
        }
        previousEnd = last + 1;
    }
    out.shrink_to_fit();
    return out;
}

// Exchanges the difference's bytes with Snapshot's at their positions: Snapshot becomes the
// other snapshot, and the difference then holds this one's bytes.
void SwapDifference(std::vector<uint8_t>& Difference, std::vector<uint8_t>& Snapshot) {
    const uint8_t* in = Difference.data();
    const uint8_t* end = in + Difference.size();
    size_t at = 0;
    while (in < end) {
        at += GetVarint(in);
        const size_t span = GetVarint(in);
        const uint8_t* bitmap = in;
        uint8_t* bytes = Difference.data() + (in - Difference.data()) + (span + 7) / 8;
        for (size_t k = 0; k < span; ++k)
            if (bitmap[k / 8] & (1u << (k % 8)))
                std::swap(Snapshot[at + k], *bytes++);
        in = bytes;
        at += span;
    }
}

std::vector<uint8_t> Copy(const TBitStream& Stream, int32_t Addr, int32_t Size) {
    const int64_t size = Size > 0 ? Size : 0;
    if (Addr >= 0 && int64_t{Addr} + size <= Stream.Size())
        return std::vector<uint8_t>(Stream.Data() + Addr, Stream.Data() + Addr + size);
    std::vector<uint8_t> bytes(static_cast<size_t>(size), 0);
    const int64_t from = std::max<int64_t>(Addr, 0);
    const int64_t to = std::min<int64_t>(int64_t{Addr} + size, Stream.Size());
    if (from < to)
        std::memcpy(bytes.data() + (from - Addr), Stream.Data() + from,
                    static_cast<size_t>(to - from));
    return bytes;
}

}  // namespace

void TUndoInfoList::Add(const TBitStream& Stream, int32_t Addr, int32_t Size) {
    TEntry entry;
    entry.Address = Addr;
    entry.Length = Size > 0 ? Size : 0;
    entry.Data = Copy(Stream, Addr, Size);
    if (!FEntries.empty()) {
        MoveCursor(Count() - 1);
        TEntry& last = FEntries.back();
        if (last.Length == entry.Length &&
            !MostlyDifferent(last.Data.data(), entry.Data.data(), entry.Data.size())) {
            last.Data = Difference(last.Data.data(), entry.Data.data(), entry.Data.size());
            last.Whole = false;
        }
    }
    FEntries.push_back(std::move(entry));
    FCursor = Count() - 1;
}

void TUndoInfoList::Truncate(int Keep) {
    if (Keep <= 0) {
        Clear();
        return;
    }
    if (Keep >= Count())
        return;
    // The entries kept must not lean on one that goes.
    if (FCursor >= Keep)
        MoveCursor(Keep - 1);
    FEntries.resize(static_cast<size_t>(Keep));
}

void TUndoInfoList::Clear() {
    FEntries.clear();
    FCursor = -1;
}

void TUndoInfoList::MoveCursor(int Index) {
    while (FCursor != Index) {
        const int next = FCursor + (Index < FCursor ? -1 : 1);
        TEntry& here = FEntries[static_cast<size_t>(FCursor)];
        TEntry& there = FEntries[static_cast<size_t>(next)];
        if (!there.Whole) {
            // here's bytes become there's; the difference then leads back to here.
            SwapDifference(there.Data, here.Data);
            std::swap(here.Data, there.Data);
            here.Whole = false;
            there.Whole = true;
        }
        FCursor = next;
    }
}

const std::vector<uint8_t>& TUndoInfoList::Snapshot(int Index) {
    (void)At(Index);  // range check
    MoveCursor(Index);
    return FEntries[static_cast<size_t>(Index)].Data;
}

std::vector<uint8_t> TUndoInfoList::SnapshotCopy(int Index) const {
    (void)At(Index);
    TUndoInfoList copy = *this;
    return copy.Snapshot(Index);
}
