#include "rom/undo_info.h"

#include "rom/bitstream.h"

TUndoInfo::TUndoInfo(const TBitStream& Stream, int32_t Addr, int32_t Size)
    : FAddress(Addr), FBuffer(static_cast<size_t>(Size > 0 ? Size : 0), 0) {
    const int64_t imageSize = Stream.Size();
    const uint8_t* bytes = Stream.Data();
    for (int64_t i = 0; i < Size; ++i) {
        const int64_t pos = int64_t{Addr} + i;
        if (pos < 0) continue;
        if (pos >= imageSize) break;
        FBuffer[static_cast<size_t>(i)] = bytes[pos];
    }
}

int TUndoInfoList::Add(TUndoInfo item) {
    FItems.push_back(std::move(item));
    return Count() - 1;
}

void TUndoInfoList::Delete(int Index) {
    FItems.erase(FItems.begin() + Index);
}
