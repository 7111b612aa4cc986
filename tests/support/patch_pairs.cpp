#include "patch_pairs.h"

#include <cstdint>

#include "model/character_document.h"
#include "quiet_view.h"
#include "sample/sample_rom.h"

namespace {

// The sample image after Add New Point on character 0, or on every character (Add New
// Polygon where a character has no edge to split, Shift Up where neither fits).
std::vector<uint8_t> Grown(const std::vector<uint8_t>& Image, int Characters) {
    TQuietView view;
    TCharacterDocument session(view);
    session.OpenImage(Image, "pair.smc");
    for (int n = 0; n < Characters; ++n) {
        session.SetCurrentCharacter(n);
        const bool point = session.Current().PolygonsCount > 0 && session.AddPoint(0, 0, 128, 100);
        if (!point && !session.AddPolygon(100, 100))
            session.ShiftUp();
    }
    return session.Rom().Bytes();
}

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
    const std::vector<uint8_t> sample = BuildSampleRom();
    TSampleOptions large;
    large.Size = 4 << 20;
    const std::vector<uint8_t> big = BuildSampleRom(large);

    std::vector<uint8_t> inserted = big;
    const std::vector<uint8_t> block = Noise(70000, 7);
    inserted.insert(inserted.begin() + static_cast<std::ptrdiff_t>(big.size() / 2), block.begin(),
                    block.end());

    const auto quarter = static_cast<std::ptrdiff_t>(big.size() / 4);
    std::vector<uint8_t> swapped(big.begin() + quarter, big.begin() + 2 * quarter);
    swapped.insert(swapped.end(), big.begin(), big.begin() + quarter);
    swapped.insert(swapped.end(), big.begin() + 2 * quarter, big.end());

    return {{"GrownRecord", sample, Grown(sample, 1), 258},
            {"AllCharactersEdited", sample, Grown(sample, CharacterCount), 789},
            {"Insert70000Into4MiB", big, inserted, 70039},
            {"SwappedQuarters4MiB", big, swapped, 44},
            {"DifferEverywhere4MiB", Noise(4 << 20, 1), Noise(4 << 20, 2), 0}};
}
