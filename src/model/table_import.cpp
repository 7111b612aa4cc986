#include "model/table_import.h"

#include <vector>

#include "model/character_table.h"
#include "rom/bitstream.h"

namespace {

bool SameContent(const TCharacter& A, const TCharacter& B) {
    return A.ToArray() == B.ToArray();
}

}  // namespace

std::optional<TImportRefusal> ImportTable(TBitStream& Rom, bool HasCopierHeader,
                                          const TCharacters& Records) {
    TCharacters table{};
    ReadCharacters(Rom, HasCopierHeader, table);

    for (int i = 0; i < CharacterCount; ++i)
        for (int j = i + 1; j < CharacterCount; ++j)
            if (table[static_cast<size_t>(i)].Address == table[static_cast<size_t>(j)].Address &&
                !SameContent(Records[static_cast<size_t>(i)], Records[static_cast<size_t>(j)]))
                return TImportRefusal{
                    TImportRefusal::InvalidTable,
                    "characters " + std::to_string(i) + " and " + std::to_string(j) +
                        " share one record in the image, but the table gives them different ones"};

    // One change after the other, as edits of the characters in table order would make them.
    // Addresses keep their order under the moves, so the characters sharing a record are the
    // ones sharing its address at any step.
    bool changed = false;
    for (int i = 0; i < CharacterCount; ++i) {
        TCharacter& c = table[static_cast<size_t>(i)];
        const TCharacter& wanted = Records[static_cast<size_t>(i)];
        if (SameContent(c, wanted))
            continue;
        changed = true;
        const int32_t delta = wanted.Size() - c.Size();
        // Only the bytes count here: the table is the image's, laid out and dropped.
        const int32_t address = c.Address;
        for (int k = 0; k < CharacterCount; ++k)
            if (table[static_cast<size_t>(k)].Address == address) {
                table[static_cast<size_t>(k)] = Records[static_cast<size_t>(k)];
                table[static_cast<size_t>(k)].Address = address;
            }
        RelocateCharacters(table, i, delta);
    }
    if (!changed)
        return std::nullopt;

    std::vector<uint8_t> region;
    if (auto why = EncodeRegion(Rom, HasCopierHeader, table, region))
        return TImportRefusal{TImportRefusal::DoesNotFit, *why};
    WriteRegion(Rom, HasCopierHeader, region);
    return std::nullopt;
}
