/*
 * Turns a recovery record into a self-checking string of bytes and back. Encoding appends the
 * fields in a fixed order and closes with a CRC-32 of everything before it, so decoding must read
 * the same widths in the same order. Decoding settles the magic, version and checksum before it
 * interprets the other fields, and collects them in a local record that reaches the caller only
 * after the last check.
 */
#include "model/recovery_file.h"

#include <cstring>

#include "model/rom_layout.h"
#include "rom/crc32.h"
#include "rom/file_io.h"

namespace {

constexpr char Magic[8] = {'P', 'C', 'H', 'R', 'E', 'C', 'O', 'V'};

// Shifting the bytes out makes the order little-endian on any host: a uint32_t of 1 gives 01 00 00
// 00. A negative int64_t keeps its bit pattern through the unsigned cast.
template <typename T>
void Put(std::vector<uint8_t>& Out, T Value) {
    const auto v = static_cast<uint64_t>(Value);
    for (size_t k = 0; k < sizeof(T); ++k)
        Out.push_back(static_cast<uint8_t>(v >> (8 * k)));
}

// Reads from a byte range that never trusts a length it is given.
class TReader {
public:
    TReader(const uint8_t* Data, size_t Size) : FData(Data), FSize(Size) {}
    // FAt never passes FSize, so this subtraction cannot wrap, while FAt + Count could for a huge
    // Count.
    bool Has(size_t Count) const { return Count <= FSize - FAt; }
    template <typename T>
    bool Get(T& Value) {
        if (!Has(sizeof(T)))
            return false;
        uint64_t v = 0;
        for (size_t k = 0; k < sizeof(T); ++k)
            v |= uint64_t{FData[FAt + k]} << (8 * k);
        FAt += sizeof(T);
        Value = static_cast<T>(v);
        return true;
    }
    // Where points into the buffer being read, not at a copy, so it is good only as long as that
    // buffer is.
    bool Bytes(size_t Count, const uint8_t*& Where) {
        if (!Has(Count))
            return false;
        Where = FData + FAt;
        FAt += Count;
        return true;
    }
    size_t At() const { return FAt; }

private:
    const uint8_t* FData;
    size_t FSize;
    size_t FAt = 0;
};

bool Fail(std::string& Reason, const char* Why) {
    Reason = Why;
    return false;
}

}  // namespace

std::vector<uint8_t> EncodeRecovery(const TRecoveryRecord& Record) {
    std::vector<uint8_t> out(std::begin(Magic), std::end(Magic));
    Put<uint32_t>(out, RecoveryFormatVersion);
    Put<uint32_t>(out, static_cast<uint32_t>(Record.ImagePath.size()));
    out.insert(out.end(), Record.ImagePath.begin(), Record.ImagePath.end());
    Put<uint64_t>(out, Record.ImageSize);
    Put<uint32_t>(out, Record.ImageCrc32);
    Put<uint32_t>(out, Record.RegionOffset);
    Put<int64_t>(out, Record.WrittenAt);
    Put<uint32_t>(out, static_cast<uint32_t>(Record.Region.size()));
    out.insert(out.end(), Record.Region.begin(), Record.Region.end());
    // The size is taken before Put appends, so the checksum does not cover itself.
    Put<uint32_t>(out, Crc32Of(out.data(), out.size()));
    return out;
}

bool DecodeRecovery(const uint8_t* Data, size_t Size, TRecoveryRecord& Record,
                    std::string& Reason) {
    if (Data == nullptr && Size > 0)
        return Fail(Reason, "It holds no data.");
    if (Size > MaxRecoveryFileSize)
        return Fail(Reason, "It is far larger than a recovery file can be.");
    TReader in(Data, Size);
    const uint8_t* magic = nullptr;
    if (!in.Bytes(sizeof Magic, magic) || std::memcmp(magic, Magic, sizeof Magic) != 0)
        return Fail(Reason, "It is not a recovery file of this editor.");
    uint32_t version = 0;
    if (!in.Get(version))
        return Fail(Reason, "It ends before its version.");
    if (version != RecoveryFormatVersion)
        return Fail(Reason, "It was written in a format this editor does not know.");
    // The checksum covers everything before its own four bytes.
    if (Size < in.At() + 4)
        return Fail(Reason, "It is cut short.");
    uint32_t stored = 0;
    // Magic, version and checksum make Size at least 16 here, so these four bytes lie past the
    // fields already read and the Get cannot fail.
    TReader tail(Data + Size - 4, 4);
    tail.Get(stored);
    if (Crc32Of(Data, Size - 4) != stored)
        return Fail(Reason, "Its checksum does not match: it is damaged or cut short.");

    TRecoveryRecord r;
    // Starts again over everything but the checksum, so no length field can reach into those last
    // four bytes. Magic and version are known to fit, which is why their results go unchecked.
    TReader body(Data, Size - 4);
    body.Bytes(sizeof Magic, magic);
    body.Get(version);
    uint32_t pathLength = 0;
    const uint8_t* path = nullptr;
    // The length is bounded before the path bytes are taken; an empty path is refused as well.
    if (!body.Get(pathLength) || pathLength == 0 || pathLength > MaxRecoveryPathLength ||
        !body.Bytes(pathLength, path))
        return Fail(Reason, "Its image path is missing or damaged.");
    r.ImagePath.assign(reinterpret_cast<const char*>(path), pathLength);
    // A zero byte inside would end the path early wherever it is used as a C string.
    if (r.ImagePath.find('\0') != std::string::npos)
        return Fail(Reason, "Its image path is damaged.");
    uint32_t regionLength = 0;
    const uint8_t* region = nullptr;
    if (!body.Get(r.ImageSize) || !body.Get(r.ImageCrc32) || !body.Get(r.RegionOffset) ||
        !body.Get(r.WrittenAt) || !body.Get(regionLength) || !body.Bytes(regionLength, region))
        return Fail(Reason, "It is cut short.");
    // A matching checksum does not show that the lengths add up, so leftover bytes are refused.
    if (body.Has(1))
        return Fail(Reason, "It holds more bytes than its fields name.");
    if (regionLength != static_cast<uint32_t>(RomLayout::CharacterRegionSize))
        return Fail(Reason, "Its character region has the wrong size.");
    // Only two offsets can pass: 0x474AE, or 0x476AE behind a 512-byte copier header.
    const bool headerless = r.RegionOffset == static_cast<uint32_t>(PointerTableOffset(false));
    const bool withHeader = r.RegionOffset == static_cast<uint32_t>(PointerTableOffset(true));
    if (!headerless && !withHeader)
        return Fail(Reason, "Its character region is not where the image keeps it.");
    // The sum is made in 64 bits so it cannot wrap. Without a copier header the image needs at
    // least 0x474AE + 2898 = 0x48000 bytes.
    if (r.ImageSize < uint64_t{r.RegionOffset} + regionLength || r.ImageSize > MaxFileSize)
        return Fail(Reason, "Its image size cannot hold the character region.");
    r.Region.assign(region, region + regionLength);
    Record = std::move(r);
    return true;
}
