#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// IPS patches as they are commonly implemented: "PATCH", records of a 3-byte big-endian offset
// and a 2-byte big-endian size followed by that many bytes (size 0: a run, with a 2-byte length
// and the byte), "EOF", then optionally the 3-byte size to truncate the result to.
namespace Ips {
inline constexpr size_t MaxAddress = 0x1000000;  // offsets have 24 bits
inline constexpr size_t MaxRecord = 0xFFFF;
inline constexpr uint32_t EofOffset = 0x454F46;  // "EOF" read as an offset
}  // namespace Ips

// The IPS patch that turns Original into Edited. False with Reason when Edited changes a byte
// at or past 16 MiB, which no IPS record can reach.
bool MakeIpsPatch(const std::vector<uint8_t>& Original, const std::vector<uint8_t>& Edited,
                  std::vector<uint8_t>& Patch, std::string& Reason);

// Applies the IPS patch of n bytes at Patch (it starts with "PATCH") to Source, into Target.
// Every record is checked before any is used; on failure Target is unchanged and Reason says
// what is wrong with the patch.
bool ApplyIpsPatch(const std::vector<uint8_t>& Source, const uint8_t* Patch, size_t n,
                   std::vector<uint8_t>& Target, std::string& Reason);

// The same on Image itself, the patch's offsets counted from Base (a copier header's size when
// the patch was made for the image without it: the header stays as it is). Nothing is changed
// before every record has been checked.
bool ApplyIpsPatchInPlace(std::vector<uint8_t>& Image, size_t Base, const uint8_t* Patch, size_t n,
                          std::string& Reason);
