/*
 * Builds large image pairs from the sample ROM and from repeatable noise, so that a patch's size
 * can be compared between runs.
 */
#include "patch_pairs.h"

#include <cstdint>

#include "sample/sample_rom.h"

namespace {

// An xorshift generator: the same Seed gives the same bytes. Seed must not be 0, which the shifts
// and XORs would leave at 0 for good.
std::vector<uint8_t> Noise(size_t Size, uint64_t Seed) {
    std::vector<uint8_t> bytes(Size);
    uint64_t x = Seed;
    for (uint8_t& b : bytes) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        b = static_cast<uint8_t>(x >> 24);
    }
    return bytes;
}

}  // namespace

std::vector<TPatchPair> PatchPairs() {
    TSampleOptions large;
    large.Size = 4 << 20;
    const std::vector<uint8_t> big = BuildSampleRom(large);

    std::vector<uint8_t> inserted = big;
    const std::vector<uint8_t> block = Noise(70000, 7);
    inserted.insert(inserted.begin() + static_cast<std::ptrdiff_t>(big.size() / 2), block.begin(),
                    block.end());

    // A quarter is 1048576 bytes. The second goes first, then the first, then the untouched half,
    // so the size stays the same.
    const auto quarter = static_cast<std::ptrdiff_t>(big.size() / 4);
    std::vector<uint8_t> swapped(big.begin() + quarter, big.begin() + 2 * quarter);
    swapped.insert(swapped.end(), big.begin(), big.begin() + quarter);
    swapped.insert(swapped.end(), big.begin() + 2 * quarter, big.end());

    return {{"Insert70000Into4MiB", big, inserted, 70039},
            {"SwappedQuarters4MiB", big, swapped, 44},
            {"DifferEverywhere4MiB", Noise(4 << 20, 1), Noise(4 << 20, 2), 0}};
}
