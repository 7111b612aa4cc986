/*
 * Keeps the image as one growable byte buffer, read and written at a shared position. Changes are
 * tracked in two ways: one range enclosing the bytes written, which wholesale changes mark as
 * unknown, and a CRC comparison that raw access requests and the next Modified call carries out.
 */
#include "rom/bitstream.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "rom/crc32.h"
#include "rom/file_io.h"

TBitStream::TBitStream() {
    ClearUndoBuffer();
}

int64_t TBitStream::Read(void* Dest, int64_t Count) {
    if (Count <= 0 || FPosition >= Size())
        return 0;
    const int64_t n = std::min(Count, Size() - FPosition);
    std::memcpy(Dest, FData.data() + FPosition, static_cast<size_t>(n));
    FPosition += n;
    return n;
}

int64_t TBitStream::Write(const void* Source, int64_t Count) {
    if (Count <= 0)
        return 0;
    const int64_t end = FPosition + Count;
    // Seek may leave the position beyond the end; the gap is then zero-filled. With 4 bytes held,
    // writing 2 at position 6 grows the buffer to 8.
    if (end > Size())
        FData.resize(static_cast<size_t>(end), 0);
    std::memcpy(FData.data() + FPosition, Source, static_cast<size_t>(Count));
    Written(FPosition, end);
    FPosition = end;
    return Count;
}

void TBitStream::WriteBuffer(const void* Source, int64_t Count) {
    if (Write(Source, Count) != std::max<int64_t>(Count, 0))
        throw std::runtime_error("Stream write error");
}

bool TBitStream::LoadFromFile(const std::string& FileName, std::string* Error) {
    std::vector<uint8_t> bytes;
    std::string reason;
    if (!ReadFileBytes(FileName, bytes, reason)) {
        if (Error)
            *Error = "Cannot open file \"" + FileName + "\": " + reason;
        return false;
    }
    Assign(std::move(bytes));
    return true;
}

bool TBitStream::SaveToFile(const std::string& FileName, std::string* Error) const {
    std::string reason;
    if (!SaveFileAtomically(FileName, FData, reason)) {
        if (Error)
            *Error = "Cannot write file \"" + FileName + "\": " + reason;
        return false;
    }
    return true;
}

void TBitStream::Assign(std::vector<uint8_t> Bytes) {
    WrittenAnywhere();
    FData = std::move(Bytes);
    FPosition = 0;
}

std::vector<uint8_t> TBitStream::ReleaseBytes() {
    WrittenAnywhere();
    FPosition = 0;
    return std::exchange(FData, {});
}

uint8_t* TBitStream::ByteStream() {
    // Modified clears this flag, so writes made through a pointer kept from before that call need
    // a new ByteStream call to be noticed.
    FNeedToBeChecked = true;
    WrittenAnywhere();
    return FData.data();
}

uint8_t* TBitStream::ByteStream(TByteRange Writes) {
    FNeedToBeChecked = true;
    Written(Writes.First, Writes.End);
    return FData.data();
}

void TBitStream::Written(int64_t First, int64_t End) {
    if (First >= End)
        return;
    // An empty range is replaced, not merged, or its start would stretch the result. Otherwise 10
    // to 12 and 40 to 44 become 10 to 44.
    if (FWritten.First >= FWritten.End)
        FWritten = {First, End};
    else
        FWritten = {std::min(FWritten.First, First), std::max(FWritten.End, End)};
}

bool TBitStream::Modified() {
    if (!FNeedToBeChecked)
        return FModified;
    FNeedToBeChecked = false;
    // A count beyond the image would read past it; only the bytes that exist are covered.
    const auto n = static_cast<uint32_t>(std::min<uint64_t>(FRomSize, FData.size()));
    // The register starts at 0 and is not inverted, so FCRC32 must be computed the same way. A
    // mismatch sets FModified, but a match does not clear it.
    if (CalcCRC32(0, FData.data(), n) != FCRC32)
        FModified = true;
    return FModified;
}

void TBitStream::ClearMemory() {
    WrittenAnywhere();
    std::fill(FData.begin(), FData.end(), uint8_t{0});
    ClearUndoBuffer();
}
