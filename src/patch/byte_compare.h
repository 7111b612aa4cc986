#pragma once

#include <cstddef>
#include <cstdint>

// The first index in [From, Limit) where A and B differ, or Limit when they agree throughout.
size_t FirstDifference(const uint8_t* A, const uint8_t* B, size_t From, size_t Limit);

// The first index in [From, Limit) where A and B agree, or Limit.
size_t FirstAgreement(const uint8_t* A, const uint8_t* B, size_t From, size_t Limit);

// How many bytes from P[0] on (at most Limit) equal P[0].
size_t RunLength(const uint8_t* P, size_t Limit);
