#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/character.h"
#include "model/table_layout.h"
#include "rom/bitstream.h"

TTableLayout LayoutOf(const TCharacters& Characters);

// Decodes all 26 characters from the image. Reads never leave the buffer: a pointer or count
// that runs past the image's end leaves the fields that were not read at 0.
void ReadCharacters(const TBitStream& Rom, bool HasCopierHeader, TCharacters& Characters);
// Same, from raw image bytes.
void ReadCharacters(const uint8_t* Image, int64_t ImageSize, bool HasCopierHeader,
                    TCharacters& Characters);

// Re-reads record Index at its Address, as ReadCharacters reads it.
void ReadCharacter(const TBitStream& Rom, int Index, TCharacter& Character);
// Encodes the pointer table and all 26 records into the image at their addresses, in table
// order (a later record prevails where records overlap).
void WriteCharacters(TBitStream& Rom, bool HasCopierHeader, const TCharacters& Characters);

// Moves every character stored behind Current (strictly higher address) by Delta bytes.
void RelocateCharacters(TCharacters& Characters, int Current, int32_t Delta);

// Why records laid out as Layout cannot be written back into an image of ImageSize bytes (it
// ends before the bank, or a record lies outside the bank's record area), or nothing.
std::optional<std::string> CheckRecordPlaces(int64_t ImageSize, bool HasCopierHeader,
                                             const TTableLayout& Layout);

// Why writing the table back would be unsound, or nothing when it is safe: a record outside
// the bank's record area (behind the pointer table, before the end of bank $08) or records
// that overlap so the image would not read back as the table.
std::optional<std::string> CheckWriteBack(const TBitStream& Rom, bool HasCopierHeader,
                                          const TCharacters& Characters);

// As CheckWriteBack; when the write-back is safe, Region receives CharacterRegion as
// WriteCharacters would leave it, for WriteRegion to put into the image in one copy.
std::optional<std::string> EncodeRegion(const TBitStream& Rom, bool HasCopierHeader,
                                        const TCharacters& Characters,
                                        std::vector<uint8_t>& Region);
void WriteRegion(TBitStream& Rom, bool HasCopierHeader, const std::vector<uint8_t>& Region);
