#include "patch/source_index.h"

#include <cstring>

namespace {
uint32_t Word(const uint8_t* P) {
    uint32_t w;
    std::memcpy(&w, P, sizeof w);
    return w;
}
}  // namespace

TSourceIndex::TSourceIndex(const uint8_t* Bytes, size_t Size) {
    // About one slot per position, at least 4096, at most 2^24 (64 MiB of slots for the
    // largest image).
    int bits = 12;
    while (bits < 24 && (size_t{1} << bits) < Size / Stride)
        ++bits;
    FShift = 32 - bits;
    FSize = Size;
    FSlots.assign(size_t{1} << bits, uint64_t{Size});
    if (Size < WordSize)
        return;
    // Every Stride-th position: a match of WordSize + Stride - 1 bytes or more is still found
    // from some position of the target, at a quarter of the work. Backwards, so that the
    // earliest position of a word is the one kept.
    for (size_t i = (Size - WordSize) / Stride * Stride + Stride; i >= Stride;) {
        i -= Stride;
        FSlots[Hash(Bytes + i)] = (uint64_t{Word(Bytes + i)} << 32) | i;
    }
}

size_t TSourceIndex::Candidate(const uint8_t* P) const {
    const uint64_t slot = FSlots[Hash(P)];
    const auto at = static_cast<size_t>(slot & 0xFFFFFFFFu);
    return at < FSize && (slot >> 32) == Word(P) ? at : FSize;
}

uint32_t TSourceIndex::Hash(const uint8_t* P) const {
    return (Word(P) * 2654435761u) >> FShift;
}

uint32_t TWindowIndex::Word(const uint8_t* P) {
    return ::Word(P);
}

void TWindowIndex::Reset(const uint8_t* Bytes, size_t Size, size_t Lo, size_t Hi) {
    FBytes = Bytes;
    FSize = Size;
    FLo = Lo;
    FHi = Hi;
    FNext = Lo;
    FHead.assign(size_t{1} << HashBits, 0);
    FPrev.resize(Hi - Lo);
}

void TWindowIndex::Add(size_t At) {
    if (At < FNext || At >= FHi || FSize - At < WordSize)
        return;
    FNext = At + 1;
    uint32_t& head = FHead[Hash(Word(FBytes + At))];
    FPrev[At - FLo] = head;
    head = static_cast<uint32_t>(At - FLo + 1);
}

void TWindowIndex::AddAll() {
    for (size_t at = FLo; at < FHi && FSize - at >= WordSize; ++at)
        Add(at);
}
