#include <algorithm>
#include <cstring>

#include "rom/bitstream.h"

// The edit-history half of TBitStream: a linear list of byte snapshots with a cursor.

void TBitStream::ClearUndoBuffer() {
    FUndoBuffer.Clear();
    FIndex = 0;
}

void TBitStream::CreateUndoBuffer(int32_t Addr, int32_t Size) {
    for (int i = FUndoBuffer.Count() - 1; i >= FIndex; --i)
        FUndoBuffer.Delete(i);
    FUndoBuffer.Add(TUndoInfo(*this, Addr, Size));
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
            const TUndoInfo& last = FUndoBuffer.Get(k - 1);
            CreateUndoBuffer(last.Address(), last.Length());
        }
        FIndex = k - 1;
        WriteBack(FUndoBuffer.Get(FIndex));
    }
    NotifyUpdateButtonsState();
}

void TBitStream::Redo() {
    if (FIndex < FUndoBuffer.Count() - 1) {
        ++FIndex;
        WriteBack(FUndoBuffer.Get(FIndex));
    }
    NotifyUpdateButtonsState();
}

void TBitStream::WriteBack(const TUndoInfo& Info) {
    // Only bytes inside the image are written; nothing ever grows it.
    const int64_t from = std::max<int64_t>(Info.Address(), 0);
    const int64_t to = std::min<int64_t>(int64_t{Info.Address()} + Info.Length(), Size());
    if (from < to)
        std::memcpy(ByteStream() + from, Info.Buffer() + (from - Info.Address()),
                    static_cast<size_t>(to - from));
}

void TBitStream::NotifyUpdateButtonsState() {
    if (UpdateButtonsState)
        UpdateButtonsState(*this);
}
