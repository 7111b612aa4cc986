#include "rom/undo_info.h"

#include <algorithm>
#include <cstring>

#include "rom/bitstream.h"

TUndoInfo::TUndoInfo(const TBitStream& Stream, int32_t Addr, int32_t Size) : FAddress(Addr) {
    const int64_t size = Size > 0 ? Size : 0;
    if (Addr >= 0 && int64_t{Addr} + size <= Stream.Size()) {
        // The usual case: the range lies inside the image, one copy without zeroing first.
        FBuffer.assign(Stream.Data() + Addr, Stream.Data() + Addr + size);
        return;
    }
    FBuffer.assign(static_cast<size_t>(size), 0);
    // Positions at or past the image's end (or before its start) stay 0.
    const int64_t from = std::max<int64_t>(Addr, 0);
    const int64_t to = std::min<int64_t>(int64_t{Addr} + size, Stream.Size());
    if (from < to)
        std::memcpy(FBuffer.data() + (from - Addr), Stream.Data() + from,
                    static_cast<size_t>(to - from));
}

int TUndoInfoList::Add(TUndoInfo item) {
    FItems.push_back(std::move(item));
    return Count() - 1;
}

void TUndoInfoList::Delete(int Index) {
    FItems.erase(FItems.begin() + Index);
}
