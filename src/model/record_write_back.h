#pragma once

#include <cstdint>

#include "model/character.h"
#include "model/character_table.h"

class TBitStream;

// The write-back of an edit that changed one record (and the records sharing its address):
// that record is encoded, the records stored behind it move by the change in its length, and
// every other byte of the region stays as it is. The result is byte for byte what
// WriteCharacters leaves, provided the image held the table before the edit (each record's
// bytes at its address) and the edit passed CheckRecordPlaces.

// Whether an edit of record Current can be written this way: before the edit every record
// lies inside the record area, none stored before Current reaches into it, none stored behind
// it starts inside it, and the records sharing its address have its length.
bool RecordWriteBackFits(const TTableLayout& Before, int Current, bool HasCopierHeader,
                         int64_t ImageSize);

// Writes Characters, which differ from the table laid out as Before only in the records at
// Before.Address[Current] and in the addresses of the records stored behind them (moved by
// the change in length), into the image that holds the table as it was.
void WriteEditedRecord(TBitStream& Rom, bool HasCopierHeader, const TTableLayout& Before,
                       const TCharacters& Characters, int Current);
