#include "model/tracked_characters.h"

#include <bit>

bool TTrackedCharacters::LayoutMatches(const TTableLayout& Layout) {
    for (uint32_t marked = FMarked; marked != 0; marked &= marked - 1) {
        const auto i = static_cast<size_t>(std::countr_zero(marked));
        FMeasured.Address[i] = FCharacters[i].Address;
        FMeasured.Size[i] = FCharacters[i].Size();
    }
    FMarked = 0;
    // Contiguous lanes without early exits, which the compiler vectorises: every edit and
    // history step asks this.
    uint32_t differ = 0;
    for (size_t i = 0; i < CharacterCount; ++i)
        differ |= static_cast<uint32_t>(Layout.Address[i] ^ FMeasured.Address[i]) |
                  static_cast<uint32_t>(Layout.Size[i] ^ FMeasured.Size[i]);
    return differ == 0;
}
