#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A pair of images the BPS encoder is measured on, with a size to compare its patch with (the
// best delta patcher's, or the encoder's own before; a fixed figure, 0 when there is none).
struct TPatchPair {
    std::string Name;
    std::vector<uint8_t> Original;
    std::vector<uint8_t> Edited;
    size_t PeerSize = 0;
};

// Pairs whose best patch is set by their shape, not by their bytes: a 70,000-byte insert into a
// 4 MiB image, its first two quarters swapped, and two 4 MiB images that differ everywhere.
std::vector<TPatchPair> PatchPairs();
