#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class TBitStream;

// Where the character data lives in a LoROM image of the game (offsets are file offsets).
namespace RomLayout {
inline constexpr int32_t CopierHeaderSize = 512;
inline constexpr int32_t PointerTableBase = 0x474AE;  // $08:F4AE
inline constexpr int32_t PointerTableSize = 2 * 26;
inline constexpr int32_t CharacterRegionSize = 2898;  // pointer table to the end of bank $08
inline constexpr int32_t BankBase = 0x38000;          // ROM offset = bank-$08 address + this
inline constexpr int32_t BankEnd = 0x48000;
inline constexpr int32_t MapModeOffset = 0x7FD5;
inline constexpr uint8_t MapModeLoRom = 0x20;
inline constexpr uint8_t CartridgeTypeSuperFx = 0x15;
}  // namespace RomLayout

inline int32_t HeaderSize(bool HasCopierHeader) {
    return HasCopierHeader ? RomLayout::CopierHeaderSize : 0;
}
inline int32_t PointerTableOffset(bool HasCopierHeader) {
    return RomLayout::PointerTableBase + HeaderSize(HasCopierHeader);
}
// First byte past CharacterRegion (the end of bank $08).
inline int32_t CharacterRegionEnd(bool HasCopierHeader) {
    return RomLayout::BankEnd + HeaderSize(HasCopierHeader);
}

inline int32_t PointerToAddress(uint16_t Entry, bool HasCopierHeader) {
    return Entry + RomLayout::BankBase + HeaderSize(HasCopierHeader);
}
inline uint16_t AddressToPointer(int32_t Address, bool HasCopierHeader) {
    return static_cast<uint16_t>(
        static_cast<uint32_t>(Address - RomLayout::BankBase - HeaderSize(HasCopierHeader)) &
        0xFFFF);
}

enum class TRomVersion { Accepted, Rejected, TooShort };

struct TVersionCheck {
    TRomVersion Result = TRomVersion::Rejected;
    bool HasCopierHeader = false;  // false after a rejection
};

// Recognises the game by its map mode and cartridge type bytes (copier-header form first).
// An image that passes but ends before the end of the character bank is TooShort.
TVersionCheck CheckRomVersion(const uint8_t* Data, size_t Size);
TVersionCheck CheckRomVersion(const TBitStream& Rom);

// The messages the file commands show for a refused image.
extern const char* const WrongRomVersionMessage;
std::string TooShortMessage(bool HasCopierHeader, int64_t Size);
