/*
 * Formats a character's index and address and a vertex's coordinates as display text, in decimal
 * or in zero-padded hexadecimal.
 */
#include "model/status_texts.h"

#include <cstdio>

std::string CharacterIndexText(int Index) {
    char text[40];
    std::snprintf(text, sizeof text, "Character Index: 0x%02X", static_cast<unsigned>(Index));
    return text;
}

std::string CharacterAddressText(int32_t Address) {
    char text[40];
    // Six digits are a minimum width, and an address needing eight still fits the buffer.
    std::snprintf(text, sizeof text, "Character Address: 0x%06X", static_cast<unsigned>(Address));
    return text;
}

std::string CoordinatesDecimalText(int8_t X, int8_t Y) {
    return "X, Y = " + std::to_string(X) + ", " + std::to_string(Y);
}

std::string CoordinatesHexText(int8_t X, int8_t Y) {
    // Two hex digits of the 8-bit two's complement each.
    char text[24];
    // Without the unsigned cast a negative coordinate would be sign-extended, and -128 would print
    // as FFFFFF80 instead of 80.
    std::snprintf(text, sizeof text, "X, Y = $%02X$%02X", static_cast<uint8_t>(X),
                  static_cast<uint8_t>(Y));
    return text;
}
