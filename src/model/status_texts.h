#pragma once

#include <cstdint>
#include <string>

// Texts of the status bars.
std::string CharacterIndexText(int Index);               // "Character Index: 0x0A"
std::string CharacterAddressText(int32_t Address);       // "Character Address: 0x000047"
std::string CoordinatesDecimalText(int8_t X, int8_t Y);  // "X, Y = -128, 127"
std::string CoordinatesHexText(int8_t X, int8_t Y);      // "X, Y = $80$7F"
