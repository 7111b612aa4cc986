#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The CRC-32 of this program: the reflected IEEE 802.3 polynomial, one table lookup a byte.

// The table of the polynomial, filled once by BuildCRC32Table at start-up and never changed
// afterwards. The functions below build it themselves if start-up has not, so a program or a
// test that forgets still gets the right figures. Safe to call more than once.
extern std::array<uint32_t, 256> CRC32Table;
void BuildCRC32Table();

// Updates the raw CRC register R over n bytes, with no inversion before or after: passing
// 0xFFFFFFFF and inverting the result gives the standard CRC-32.
uint32_t CalcCRC32(uint32_t R, const uint8_t* p, uint32_t n);

// The standard CRC-32 of Size bytes, of any size: what BPS patches, recovery files and their
// images record. The same table, run over several stretches of the bytes side by side.
uint32_t Crc32Of(const uint8_t* Data, size_t Size);
