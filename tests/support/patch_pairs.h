#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A pair of images the BPS encoder is measured on, with the size of the best delta patch known
// for it (a fixed figure, measured once with the best peer patcher; 0 when there is none).
struct TPatchPair {
    std::string Name;
    std::vector<uint8_t> Original;
    std::vector<uint8_t> Edited;
    size_t PeerSize = 0;
};

// The program's own edits of the sample image (one record grown, every character edited), a
// 70,000-byte insert into a 4 MiB image, its first two quarters swapped, and two 4 MiB images
// that differ everywhere.
std::vector<TPatchPair> PatchPairs();
