#include "model/table_import.h"

#include <vector>

#include "model/character_table.h"
#include "rom/bitstream.h"

namespace {

bool SameContent(const TCharacter& A, const TCharacter& B) {
    return A.ToArray() == B.ToArray();
}

// Gives Target the content of Source; it keeps its address and its polygons name it.
void SetContent(TCharacter& Target, const TCharacter& Source, int TargetIndex) {
    const int32_t address = Target.Address;
    Target = Source;
    Target.Address = address;
    for (size_t k = 0; k < Target.Polygons.size(); ++k) {
        Target.Polygons[k].CharacterIndex = TargetIndex;
        Target.Polygons[k].PolygonIndex = static_cast<int32_t>(k);
    }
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
        for (int k = 0; k < CharacterCount; ++k)
            if (k != i && table[static_cast<size_t>(k)].Address == c.Address)
                SetContent(table[static_cast<size_t>(k)], wanted, k);
        SetContent(c, wanted, i);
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
