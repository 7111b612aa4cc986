/*
 * Reads the image's present records first, because TableFromDocument compares each character with
 * them, and calls ImportTable only once the whole document has been accepted.
 */
#include "json/table_import_json.h"

#include "json/table_json.h"
#include "model/character_table.h"

std::optional<TImportRefusal> ImportTableDocument(TBitStream& Rom, bool HasCopierHeader,
                                                  const nlohmann::ordered_json& Document) {
    TCharacters image{};
    ReadCharacters(Rom, HasCopierHeader, image);
    TCharacters records{};
    if (auto why = TableFromDocument(Document, records, &image))
        return TImportRefusal{TImportRefusal::BadDocument, *why};
    return ImportTable(Rom, HasCopierHeader, records);
}
