#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "rom/crc32.h"  // Crc32Of, which a recovery file records of its image

// What a recovery file holds: enough to rebuild an edited image exactly from the file it was
// opened from, and to tell whether that file is still the one the edits were made on.
struct TRecoveryRecord {
    std::string ImagePath;        // full path of the image file
    uint64_t ImageSize = 0;       // the file's size as opened or last saved
    uint32_t ImageCrc32 = 0;      // its standard CRC-32 then
    uint32_t RegionOffset = 0;    // where Region goes in the image
    int64_t WrittenAt = 0;        // seconds since 1970 (UTC) when the record was made
    std::vector<uint8_t> Region;  // the character region's bytes as edited
    bool operator==(const TRecoveryRecord&) const = default;
};

// Layout, all numbers little-endian:
//   "PCHRECOV" magic (8 bytes), version u32 (1),
//   path length u32, path bytes, image size u64, image CRC-32 u32, region offset u32,
//   written-at i64, region length u32, region bytes,
//   CRC-32 u32 of every byte before it.
inline constexpr uint32_t RecoveryFormatVersion = 1;
// Far beyond a real path; a longer length field marks a damaged file.
inline constexpr uint32_t MaxRecoveryPathLength = 4096;
// Largest recovery file worth reading.
inline constexpr uint64_t MaxRecoveryFileSize = 64 * 1024;

std::vector<uint8_t> EncodeRecovery(const TRecoveryRecord& Record);

// Reads a recovery file's bytes. Every field is checked: the magic, the version, the lengths
// against the bytes there are, the checksum, the region lying inside the image and having the
// character region's size. On failure Record is unchanged and Reason says why, as a sentence.
bool DecodeRecovery(const uint8_t* Data, size_t Size, TRecoveryRecord& Record, std::string& Reason);
inline bool DecodeRecovery(const std::vector<uint8_t>& Bytes, TRecoveryRecord& Record,
                           std::string& Reason) {
    return DecodeRecovery(Bytes.data(), Bytes.size(), Record, Reason);
}
