/*
 * Formats numbers in hexadecimal, zero-padded to Digits: 0x1A2B with 6 gives 0x001A2B.
 */
#include "patch/patch_text.h"

#include <cstdio>

std::string HexText(uint64_t Value, int Digits) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%0*llX", Digits, static_cast<unsigned long long>(Value));
    return text;
}
