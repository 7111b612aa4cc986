#include "patch/byte_compare.h"

#include <cstring>

size_t FirstDifference(const uint8_t* A, const uint8_t* B, size_t From, size_t Limit) {
    // Whole blocks through memcmp, which compares far faster than a loop of single bytes;
    // images differ in few places, so nearly all of the work is here.
    constexpr size_t Block = 4096;
    size_t i = From;
    while (Limit - i >= Block && std::memcmp(A + i, B + i, Block) == 0)
        i += Block;
    while (i < Limit && A[i] == B[i])
        ++i;
    return i;
}

size_t FirstAgreement(const uint8_t* A, const uint8_t* B, size_t From, size_t Limit) {
    size_t i = From;
    while (i < Limit && A[i] != B[i])
        ++i;
    return i;
}

size_t RunLength(const uint8_t* P, size_t Limit) {
    size_t n = 0;
    while (n < Limit && P[n] == P[0])
        ++n;
    return n;
}
