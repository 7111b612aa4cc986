#include <algorithm>
#include <cstring>

#include "rom/bitstream.h"

// The edit-history half of TBitStream: a linear list of byte snapshots with a cursor.

namespace {

constexpr size_t Block = 64;
// Equal stretches are skipped a chunk at a time with memcmp, which the C library runs on the
// widest vectors the processor has; the block is then found within the chunk.
constexpr size_t Chunk = 256;

bool Same(const uint8_t* A, const uint8_t* B, size_t Count) {
    return std::memcmp(A, B, Count) == 0;
}

// The part of [0, Count) where A and B differ, to whole blocks of 64 bytes: a history step
// changes a few records, and knowing which lets the reader of the image skip the rest.
TByteRange DifferingBlocks(const uint8_t* A, const uint8_t* B, size_t Count) {
    size_t first = 0;
    while (first + Chunk <= Count && Same(A + first, B + first, Chunk))
        first += Chunk;
    while (first + Block <= Count && Same(A + first, B + first, Block))
        first += Block;
    if (first + Block > Count) {
        while (first < Count && A[first] == B[first])
            ++first;
        if (first == Count)
            return {};
    }
    size_t end = Count;
    while (end >= first + Chunk && Same(A + end - Chunk, B + end - Chunk, Chunk))
        end -= Chunk;
    while (end >= first + Block && Same(A + end - Block, B + end - Block, Block))
        end -= Block;
    return {static_cast<int64_t>(first), static_cast<int64_t>(end)};
}

}  // namespace

void TBitStream::ClearUndoBuffer() {
    FUndoBuffer.Clear();
    FIndex = 0;
    WrittenAnywhere();
}

void TBitStream::CreateUndoBuffer(int32_t Addr, int32_t Size) {
    // The written bytes are known against the last entry only while nothing was cut off.
    const bool known = FWrittenKnown && FIndex == FUndoBuffer.Count();
    FUndoBuffer.Truncate(FIndex);
    FUndoBuffer.Add(*this, Addr, Size, known ? &FWritten : nullptr);
    FWritten = {};
    FWrittenKnown = true;
    // The snapshot reads the image's bytes directly, which arms the modification check.
    if (Size > 0 && Addr < this->Size() && int64_t{Addr} + Size > 0)
        FNeedToBeChecked = true;
    FIndex = FUndoBuffer.Count();
    NotifyUpdateButtonsState();
}

void TBitStream::Undo() {
    const int32_t k = FIndex;
    if (k > 0) {
        if (k == FUndoBuffer.Count()) {
            // The current image is not recorded yet; record it so Redo can come back to it.
            CreateUndoBuffer(FUndoBuffer.Address(k - 1), FUndoBuffer.Length(k - 1));
        }
        FIndex = k - 1;
        WriteBack(FIndex);
    }
    WrittenAnywhere();
    NotifyUpdateButtonsState();
}

void TBitStream::Redo() {
    if (FIndex < FUndoBuffer.Count() - 1) {
        ++FIndex;
        WriteBack(FIndex);
    }
    WrittenAnywhere();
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
}

void TBitStream::NotifyUpdateButtonsState() {
    if (UpdateButtonsState)
        UpdateButtonsState(*this);
}
