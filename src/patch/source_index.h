#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Where in an image a few bytes can be found again: a hash table of the positions of its
// 4-byte words, the latest position kept for each hash. Built in one pass over the image,
// looked up in constant time, so a diff stays linear in the size of the images.
class TSourceIndex {
public:
    static constexpr size_t WordSize = 4;
    static constexpr size_t Stride = 8;

    TSourceIndex(const uint8_t* Bytes, size_t Size);

    // A position whose word equals the WordSize bytes at P, or Size when none is known.
    size_t Candidate(const uint8_t* P) const;

private:
    uint32_t Hash(const uint8_t* P) const;

    // Each slot holds a position and, above it, the word found there: a lookup that finds
    // another word is answered without reading the image.
    std::vector<uint64_t> FSlots;
    size_t FSize = 0;
    int FShift = 32;
};
