#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/character.h"

// Title in the internal header (ROM 0x7FC0), space-padded to 21 bytes.
inline constexpr const char* SampleTitle = "POLYCHAR SAMPLE";
inline constexpr int SampleTitleLength = 21;

struct TSampleOptions {
    int64_t Size = 1 << 20;  // 1, 2 or 4 MiB LoROM image, without the copier header
    bool CopierHeader = false;
    uint32_t Seed = 1;
};

// A synthetic LoROM image of the game's layout: version bytes, an internal header with our own
// title and a correct checksum, 26 varied characters in bank $08 and a non-zero pseudo-random
// filler everywhere else. Deterministic from the seed.
std::vector<uint8_t> BuildSampleRom(const TSampleOptions& Options = {});

// The 26 characters BuildSampleRom stores, with their addresses (file offsets).
TCharacters SampleCharacters(bool CopierHeader);

// An image with the given characters written at their addresses (file offsets for the
// chosen header form), filler everywhere else.
std::vector<uint8_t> BuildRomWithCharacters(const TCharacters& Characters,
                                            const TSampleOptions& Options = {});
