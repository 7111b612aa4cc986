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
    static constexpr size_t Stride = 4;

    TSourceIndex(const uint8_t* Bytes, size_t Size);

    // A position whose word may equal the WordSize bytes at P (to be checked), or Size.
    size_t Candidate(const uint8_t* P) const { return FSlots[Hash(P)]; }

private:
    uint32_t Hash(const uint8_t* P) const;

    std::vector<uint32_t> FSlots;
    int FShift = 32;
};
