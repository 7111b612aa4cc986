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

// Every position of a window of an image by the hash of the 4-byte word there, each chained
// to the earlier positions of the same hash: for the short and unaligned copies near a change,
// which the whole image's index, one position in eight, does not see. Positions are added in
// increasing order; a lookup walks the chain from the latest.
class TWindowIndex {
public:
    static constexpr size_t WordSize = 4;

    // An empty window [Lo, Hi) of Bytes (Size bytes in all).
    void Reset(const uint8_t* Bytes, size_t Size, size_t Lo, size_t Hi);
    // Adds At when it is in the window, a word starts there and no position at or above it
    // was added before.
    void Add(size_t At);
    void AddAll();

    bool Empty() const { return FHead.empty(); }
    size_t Lo() const { return FLo; }
    size_t Hi() const { return FHi; }

    // Calls Found(position) for up to Depth positions whose word equals the one at P, the
    // latest first.
    template <class F>
    void ForEach(const uint8_t* P, int Depth, F&& Found) const {
        if (FHead.empty())
            return;
        const uint32_t word = Word(P);
        for (uint32_t at = FHead[Hash(word)]; at != 0 && Depth > 0; at = FPrev[at - 1]) {
            const size_t position = FLo + at - 1;
            if (Word(FBytes + position) == word) {
                Found(position);
                --Depth;
            }
        }
    }

private:
    static uint32_t Word(const uint8_t* P);
    static uint32_t Hash(uint32_t Word) { return (Word * 2654435761u) >> (32 - HashBits); }
    static constexpr int HashBits = 14;

    const uint8_t* FBytes = nullptr;
    size_t FSize = 0, FLo = 0, FHi = 0, FNext = 0;
    std::vector<uint32_t> FHead;  // per hash: the latest position - Lo + 1, or 0
    std::vector<uint32_t> FPrev;  // per position of the window: the one before with its hash
};
