#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// Whole-file reading and writing for the file commands; on failure Error gets the system's
// reason and nothing else changes.
bool ReadWholeFile(const QString& Path, std::vector<uint8_t>& Bytes, QString& Error);
// Writes through a temporary file that replaces Path only when every byte is on disk, so a
// failure leaves the old file as it was.
bool WriteWholeFile(const QString& Path, const std::vector<uint8_t>& Bytes, QString& Error);
