#pragma once

#include <array>
#include <cstdint>

#include "model/character.h"

// Where the records lie: each one's address and length.
struct TTableLayout {
    std::array<int32_t, CharacterCount> Address{};
    std::array<int32_t, CharacterCount> Size{};
    bool operator==(const TTableLayout&) const = default;
};
