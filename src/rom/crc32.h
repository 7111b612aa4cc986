#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The CRC-32 of this program (the reflected IEEE 802.3 polynomial), computed by zlib.

// The standard CRC-32 of Size bytes, of any size: what BPS patches, recovery files and their
// images record.
uint32_t Crc32Of(const uint8_t* Data, size_t Size);

// A copy of zlib's table of the polynomial, for those who inspect entries; empty until
// BuildCRC32Table fills it. Safe to call more than once.
extern std::array<uint32_t, 256> CRC32Table;
void BuildCRC32Table();

// Updates the raw CRC register R over n bytes, with no inversion before or after: passing
// 0xFFFFFFFF and inverting the result gives the standard CRC-32.
uint32_t CalcCRC32(uint32_t R, const uint8_t* p, uint32_t n);
