#pragma once

#include <nlohmann/json.hpp>
#include <optional>

#include "model/table_import.h"

class TBitStream;

// polychar import's work once the table text is parsed: reads the records from Document, a
// character given exactly as dump prints it from this image taken as it stands, and writes them
// into the image with ImportTable. On a refusal the image is left as it was.
std::optional<TImportRefusal> ImportTableDocument(TBitStream& Rom, bool HasCopierHeader,
                                                  const nlohmann::ordered_json& Document);
