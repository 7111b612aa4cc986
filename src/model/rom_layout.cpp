#include "model/rom_layout.h"

#include <cstdio>

#include "rom/bitstream.h"

const char* const WrongRomVersionMessage = "Wrong ROM version!\r\n Use Tessaroon (U) (V1.0) [!]";

namespace {
// A byte past the end matches nothing the check looks for.
int ByteAt(const TBitStream& Rom, int64_t Offset) {
    return Offset < Rom.Size() ? Rom.Data()[Offset] : -1;
}
}  // namespace

TVersionCheck CheckRomVersion(const TBitStream& Rom) {
    using namespace RomLayout;
    const int64_t withHeader = MapModeOffset + CopierHeaderSize;
    bool header = ByteAt(Rom, withHeader) == MapModeLoRom &&
                  ByteAt(Rom, withHeader + 1) == CartridgeTypeSuperFx;
    if (!header && (ByteAt(Rom, MapModeOffset) != MapModeLoRom ||
                    ByteAt(Rom, MapModeOffset + 1) != CartridgeTypeSuperFx))
        return {TRomVersion::Rejected, false};
    if (Rom.Size() < CharacterRegionEnd(header))
        return {TRomVersion::TooShort, header};
    return {TRomVersion::Accepted, header};
}

std::string TooShortMessage(bool HasCopierHeader, int64_t Size) {
    char text[200];
    std::snprintf(
        text, sizeof text,
        "The ROM image is too short!\r\nIt has %lld bytes, but the character bank ends at "
        "0x%X.",
        static_cast<long long>(Size), static_cast<unsigned>(CharacterRegionEnd(HasCopierHeader)));
    return text;
}
