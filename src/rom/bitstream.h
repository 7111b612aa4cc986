#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "rom/undo_info.h"

// Bytes [First, End) of the image; empty when End <= First.
struct TByteRange {
    int64_t First = 0;
    int64_t End = 0;
};

// The whole ROM image in memory: a growable byte buffer with a position, the
// modification check and the byte-snapshot edit history.
class TBitStream {
public:
    using Notification = std::function<void(TBitStream& Sender)>;

    TBitStream();

    // Stream operations.
    int64_t Size() const { return static_cast<int64_t>(FData.size()); }
    int64_t Position() const { return FPosition; }
    void Seek(int64_t Offset) { FPosition = Offset < 0 ? 0 : Offset; }
    // Copies up to Count bytes; at the end of the data fewer, leaving the rest of Dest as it was.
    int64_t Read(void* Dest, int64_t Count);
    // Writes Count bytes at the position; writing past the end grows the buffer.
    int64_t Write(const void* Source, int64_t Count);
    // As Write, but throws std::runtime_error when not every byte could be written.
    void WriteBuffer(const void* Source, int64_t Count);

    // Replaces the whole content with the file's bytes; on failure nothing changes and
    // Error receives the system's reason.
    bool LoadFromFile(const std::string& FileName, std::string* Error);
    // Writes all bytes atomically (temporary file, then rename): the old file stays intact
    // when anything fails.
    bool SaveToFile(const std::string& FileName, std::string* Error) const;
    // Replaces the whole content; the history and the fields stay as they are.
    void Assign(std::vector<uint8_t> Bytes);
    // Hands the bytes over and leaves the buffer empty.
    std::vector<uint8_t> ReleaseBytes();

    // Read-only access that does not arm the modification check.
    const uint8_t* Data() const { return FData.data(); }
    const std::vector<uint8_t>& Bytes() const { return FData; }
    // Writable access; the caller may change bytes, so the next Modified read checks the CRC.
    uint8_t* ByteStream();
    // The same for a caller that writes only bytes Writes.First to Writes.End: the next
    // snapshot then compares just those with the one before.
    uint8_t* ByteStream(TByteRange Writes);

    bool Modified();
    void SetModified(bool Value) { FModified = Value; }
    uint32_t CRC32() const { return FCRC32; }
    void SetCRC32(uint32_t Value) { FCRC32 = Value; }
    uint32_t romSize() const { return FRomSize; }
    void SetromSize(uint32_t Value) { FRomSize = Value; }
    int32_t Length() const { return static_cast<int32_t>(static_cast<uint32_t>(FData.size() * 8)); }
    bool CanUpdatePixel() const { return FCanUpdatePixel; }
    void SetCanUpdatePixel(bool Value) { FCanUpdatePixel = Value; }
    std::vector<bool>& ModifiedBytes() { return FModifiedBytes; }
    void SetModifiedBytes(std::vector<bool> Value) { FModifiedBytes = std::move(Value); }
    void ClearMemory();

    // Edit history.
    void ClearUndoBuffer();
    void CreateUndoBuffer(int32_t Addr, int32_t Size);
    void Undo();
    void Redo();
    bool CanUndo() const { return FIndex > 0; }
    bool CanRedo() const { return FIndex < FUndoBuffer.Count() - 1; }
    int32_t UndoIndex() const { return FIndex; }
    const TUndoInfoList& UndoList() const { return FUndoBuffer; }

    Notification UpdateButtonsState;

private:
    void NotifyUpdateButtonsState();
    // Writes history entry Entry back into the image.
    void WriteBack(int Entry);
    void Written(int64_t First, int64_t End);
    void WrittenAnywhere() { FWrittenKnown = false; }

    std::vector<uint8_t> FData;
    int64_t FPosition = 0;
    bool FModified = false;
    uint32_t FCRC32 = 0xFFFFFFFFu;
    int32_t FIndex = 0;
    TUndoInfoList FUndoBuffer;
    bool FCanUpdatePixel = false;
    std::vector<bool> FModifiedBytes;
    uint32_t FRomSize = 0;
    bool FNeedToBeChecked = false;
    // Since the last snapshot (while it is the history's last entry): every byte that may have
    // changed lies in FWritten. Unknown after a write anywhere, an undo, a redo or a new image.
    TByteRange FWritten;
    bool FWrittenKnown = false;
};
