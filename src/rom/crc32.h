#pragma once

#include <array>
#include <cstdint>

// Table of the reflected IEEE 802.3 polynomial; filled once at start-up.
extern std::array<uint32_t, 256> CRC32Table;

// Fills CRC32Table. Safe to call more than once.
void BuildCRC32Table();

// Updates the raw CRC register R over n bytes, with no inversion before or after: passing
// 0xFFFFFFFF and inverting the result gives the standard CRC-32.
uint32_t CalcCRC32(uint32_t R, const uint8_t* p, uint32_t n);
