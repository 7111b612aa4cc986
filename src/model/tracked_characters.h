#pragma once

#include <cstddef>
#include <cstdint>

#include "model/character.h"
#include "model/table_layout.h"

// The session's table. Every change to a character goes through Edit, EditAll or SetAddress, so
// the table knows the addresses and record lengths of the characters left unchanged without
// walking their polygons: the check of the cached layout before every edit measures only the
// characters changed since the last one.
class TTrackedCharacters {
public:
    const TCharacters& All() const { return FCharacters; }
    const TCharacter& operator[](size_t I) const { return FCharacters[I]; }
    // For a change to character I, its address and record length included.
    TCharacter& Edit(size_t I) {
        FMarked |= uint32_t{1} << I;
        return FCharacters[I];
    }
    TCharacters& EditAll() {
        FMarked = AllMarked;
        return FCharacters;
    }
    void SetAddress(size_t I, int32_t Address) {
        FCharacters[I].Address = Address;
        FMeasured.Address[I] = Address;
    }

    // Whether Layout gives every record's address and length. Measures the characters changed
    // since the last call: a reference from Edit must not change its character after this call.
    bool LayoutMatches(const TTableLayout& Layout);

private:
    static constexpr uint32_t AllMarked = (uint32_t{1} << CharacterCount) - 1;
    TCharacters FCharacters{};
    // The layout when each record was last measured; up to date for the unmarked characters.
    TTableLayout FMeasured;
    uint32_t FMarked = AllMarked;
};
