/*
 * Recognises an image by two adjacent bytes looked for at two offsets, then by its length, and
 * supplies the texts for the two ways it can be refused.
 */
#include "model/rom_layout.h"

#include <cstdio>

#include "rom/bitstream.h"

const char* const WrongRomVersionMessage = "Wrong ROM version!\r\n Use Tessaroon (U) (V1.0) [!]";

TVersionCheck CheckRomVersion(const uint8_t* Data, size_t Size) {
    using namespace RomLayout;
    // A byte past the end matches nothing the check looks for.
    auto byteAt = [&](size_t Offset) { return Offset < Size ? Data[Offset] : -1; };
    // 0x7FD5 + 512 = 0x81D5. This form is tried first, so it wins when both places match.
    const size_t withHeader = MapModeOffset + CopierHeaderSize;
    bool header =
        byteAt(withHeader) == MapModeLoRom && byteAt(withHeader + 1) == CartridgeTypeSuperFx;
    if (!header && (byteAt(MapModeOffset) != MapModeLoRom ||
                    byteAt(MapModeOffset + 1) != CartridgeTypeSuperFx))
        return {TRomVersion::Rejected, false};
    // The bound follows the form found: 0x48000 bytes, or 0x48200 with a copier header; exactly
    // that many is enough.
    if (Size < static_cast<size_t>(CharacterRegionEnd(header)))
        return {TRomVersion::TooShort, header};
    return {TRomVersion::Accepted, header};
}

TVersionCheck CheckRomVersion(const TBitStream& Rom) {
    return CheckRomVersion(Rom.Data(), static_cast<size_t>(Rom.Size()));
}

std::string TooShortMessage(bool HasCopierHeader, int64_t Size) {
    // Ample for the fixed text and the longest numbers.
    char text[200];
    std::snprintf(
        text, sizeof text,
        "The ROM image is too short!\r\nIt has %lld bytes, but the character bank ends at "
        "0x%X.",
        static_cast<long long>(Size), static_cast<unsigned>(CharacterRegionEnd(HasCopierHeader)));
    return text;
}
