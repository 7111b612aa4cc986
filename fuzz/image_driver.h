#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/character.h"

// Makes Image the image file a fuzzer input stands for. The first byte chooses the form: with bit 7
// set the rest is the whole file; otherwise the rest is laid over the character region of an image
// that passes the version check (bit 0: with copier header, bit 1: 1 MiB instead of ending at the
// character bank, bit 2: the file ends where the input does). Only the version bytes and the
// character region are ever parsed, so mutations go there rather than into hundreds of kilobytes of
// filler.
void ImageFromFuzzInput(const uint8_t* Data, size_t Size, std::vector<uint8_t>& Image);

struct TImageCheck {
    std::optional<std::string> Failure;
    bool Accepted = false;
    bool HasCopierHeader = false;
    TCharacters Characters{};
};

// Version check, ReadCharacters, WriteCharacters into copies and the read-back, and the
// session's open: every rule that must hold for any file.
TImageCheck CheckImage(const std::vector<uint8_t>& Image);
