#include <algorithm>
#include <cstring>

#include "rom/bitstream.h"

// The edit-history half of TBitStream: a linear list of byte snapshots with a cursor.

namespace {

constexpr size_t Block = 64;

bool SameBlock(const uint8_t* A, const uint8_t* B) {
    uint64_t differ = 0;
    for (size_t k = 0; k < Block; k += 8) {
        uint64_t a, b;
        std::memcpy(&a, A + k, 8);
        std::memcpy(&b, B + k, 8);
        differ |= a ^ b;
    }
    return differ == 0;
}

// The part of [0, Count) where A and B differ, to whole blocks of 64 bytes: a history step
// changes a few records, and knowing which lets the reader of the image skip the rest.
TByteRange DifferingBlocks(const uint8_t* A, const uint8_t* B, size_t Count) {
    size_t first = 0;
    while (first + Block <= Count && SameBlock(A + first, B + first))
        first += Block;
    if (first + Block > Count) {
        while (first < Count && A[first] == B[first])
            ++first;
        if (first == Count)
            return {};
    }
    size_t end = Count;
    while (end >= first + Block && SameBlock(A + end - Block, B + end - Block))
        end -= Block;
    return {static_cast<int64_t>(first), static_cast<int64_t>(end)};
}

}  // namespace

void TBitStream::ClearUndoBuffer() {
    FUndoBuffer.Clear();
    FIndex = 0;
}

void TBitStream::CreateUndoBuffer(int32_t Addr, int32_t Size) {
    FUndoBuffer.Truncate(FIndex);
    FUndoBuffer.Add(*this, Addr, Size);
    // The snapshot reads the image's bytes directly, which arms the modification check.
    if (Size > 0 && Addr < this->Size() && int64_t{Addr} + Size > 0)
        FNeedToBeChecked = true;
    FIndex = FUndoBuffer.Count();
    NotifyUpdateButtonsState();
}

void TBitStream::Undo() {
    FLastStepChange = {};
    const int32_t k = FIndex;
    if (k > 0) {
        if (k == FUndoBuffer.Count()) {
            // The current image is not recorded yet; record it so Redo can come back to it.
            CreateUndoBuffer(FUndoBuffer.Address(k - 1), FUndoBuffer.Length(k - 1));
        }
        FIndex = k - 1;
        WriteBack(FIndex);
    }
    NotifyUpdateButtonsState();
}

void TBitStream::Redo() {
    FLastStepChange = {};
    if (FIndex < FUndoBuffer.Count() - 1) {
        ++FIndex;
        WriteBack(FIndex);
    }
    NotifyUpdateButtonsState();
}

void TBitStream::WriteBack(int Entry) {
    const int32_t address = FUndoBuffer.Address(Entry);
    const std::vector<uint8_t>& snapshot = FUndoBuffer.Snapshot(Entry);
    // Only bytes inside the image are written; nothing ever grows it.
    const int64_t from = std::max<int64_t>(address, 0);
    const int64_t to = std::min<int64_t>(int64_t{address} + FUndoBuffer.Length(Entry), Size());
    if (from >= to)
        return;
    // Only the bytes that differ are copied; the rest already holds the snapshot.
    const uint8_t* source = snapshot.data() + (from - address);
    uint8_t* target = ByteStream() + from;
    const TByteRange differ = DifferingBlocks(source, target, static_cast<size_t>(to - from));
    if (differ.First < differ.End)
        std::memcpy(target + differ.First, source + differ.First,
                    static_cast<size_t>(differ.End - differ.First));
    FLastStepChange = {from + differ.First, from + differ.End};
}

void TBitStream::NotifyUpdateButtonsState() {
    if (UpdateButtonsState)
        UpdateButtonsState(*this);
}
