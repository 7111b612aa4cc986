#pragma once

#include <cstdint>

#include "model/character.h"

// Writes the pointer table of the characters' addresses at Table (RomLayout::PointerTableSize
// bytes): one bank-$08 address per character, low byte first.
void EncodePointerTable(const TCharacters& Characters, bool HasCopierHeader, uint8_t* Table);
