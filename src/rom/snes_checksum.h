#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The internal checksum of a LoROM image's header, the one emulators compare with the bytes.
// Offsets below are in the image without its copier header.
namespace SnesHeader {
inline constexpr size_t ComplementOffset = 0x7FDC;  // little endian, checksum XOR 0xFFFF
inline constexpr size_t ChecksumOffset = 0x7FDE;    // little endian
inline constexpr size_t MinimumSize = 0x8000;       // the header lies in the first 32 KiB
}  // namespace SnesHeader

// The checksum of Size bytes of ROM (no copier header; Size at least MinimumSize), with the
// complement and checksum fields counted as 0xFFFF and 0x0000 whatever they hold.
uint16_t ComputeSnesChecksum(const uint8_t* Rom, size_t Size);

struct TSnesChecksum {
    uint16_t StoredChecksum = 0;
    uint16_t StoredComplement = 0;
    uint16_t Computed = 0;
    uint16_t ComputedComplement() const { return static_cast<uint16_t>(Computed ^ 0xFFFF); }
    bool Matches() const {
        return StoredChecksum == Computed && StoredComplement == ComputedComplement();
    }
};

// The stored and computed values of an image file's bytes; false when the image (without its
// copier header) is too short to hold the header.
bool ReadSnesChecksum(const std::vector<uint8_t>& Image, bool CopierHeader, TSnesChecksum& Sum);

// Writes the computed checksum and its complement into the header's four bytes and changes
// nothing else; false (image unchanged) when the image is too short to hold the header.
bool FixSnesChecksum(std::vector<uint8_t>& Image, bool CopierHeader);
bool FixSnesChecksum(uint8_t* Rom, size_t Size);
