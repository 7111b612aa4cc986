#pragma once

#include <cstdint>
#include <string>

// "0x1A2B3C": offsets, sizes and checksums in the patch modules' messages.
std::string HexText(uint64_t Value, int Digits = 0);
