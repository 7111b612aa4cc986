#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// BPS patches: "BPS1", the source size, target size and metadata length as the format's
// variable-length numbers, the metadata, the actions (SourceRead, TargetRead, SourceCopy,
// TargetCopy), then the CRC-32s of source, target and the patch before them, little endian.

// The BPS patch that turns Original into Edited: unchanged stretches as SourceRead, changes as
// TargetRead, stretches found elsewhere in Original (records moved by an edit) as SourceCopy
// and runs of one byte as TargetCopy.
std::vector<uint8_t> MakeBpsPatch(const std::vector<uint8_t>& Original,
                                  const std::vector<uint8_t>& Edited);

// Applies the BPS patch of n bytes at Patch (it starts with "BPS1") to Source, into Target.
// The patch's own CRC-32, its source size and CRC-32 and every action are checked; on failure
// Target is unchanged and Reason says why.
bool ApplyBpsPatch(const std::vector<uint8_t>& Source, const uint8_t* Patch, size_t n,
                   std::vector<uint8_t>& Target, std::string& Reason);
bool ApplyBpsPatch(const uint8_t* Source, size_t SourceSize, const uint8_t* Patch, size_t n,
                   std::vector<uint8_t>& Target, std::string& Reason);

// The source size and CRC-32 the BPS patch of n bytes at Patch records, unchecked; false when
// it is too short to hold them.
bool ReadBpsSource(const uint8_t* Patch, size_t n, uint64_t& Size, uint32_t& Crc);
