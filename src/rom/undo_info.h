#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class TBitStream;

// One byte snapshot of a range of the image.
class TUndoInfo {
public:
    // Copies Size bytes from Addr; positions at or past the image's end stay 0.
    TUndoInfo(const TBitStream& Stream, int32_t Addr, int32_t Size);

    int32_t Address() const { return FAddress; }
    void SetAddress(int32_t value) { FAddress = value; }
    const uint8_t* Buffer() const { return FBuffer.data(); }
    int32_t Length() const { return static_cast<int32_t>(FBuffer.size()); }

private:
    int32_t FAddress = 0;
    std::vector<uint8_t> FBuffer;
};

// Owning list of snapshots, oldest first.
class TUndoInfoList {
public:
    int Add(TUndoInfo item);
    void Delete(int Index);
    void RemoveAt(int Index) { Delete(Index); }
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TUndoInfo& Get(int Index) const { return FItems.at(static_cast<size_t>(Index)); }

private:
    // Held by value: one heap block per snapshot keeps the history's cost close to its bytes.
    std::vector<TUndoInfo> FItems;
};
