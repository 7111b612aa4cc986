#include <string>
#include <vector>

#include "model/character_document.h"
#include "model/polygon_tables.h"

// Paste Character: another figure into the current character's record.

bool TCharacterDocument::PasteCharacter(const TCharacter& Figure) {
    if (!FHasImage)
        return true;
    NameNextEntry(TCommandId::PasteCharacter);
    // The character put back on a refusal is the one kept before the change: a paste can drop
    // polygons, and the names the table gives them would not come back from a re-read.
    return RunEditOnWholeTable(
        [&](TCharacter& c) {
            const int32_t address = c.Address;
            // Names are the table's, not the record's: the polygons that stay keep theirs, as
            // a re-read of the record would leave them.
            std::vector<std::string> names;
            for (const TPolygon& p : c.Polygons)
                names.push_back(p.Name);
            c = Figure;
            c.Address = address;
            // The counts are the record: arrays follow them, as the reader leaves them.
            c.Points.resize(c.PointsCount);
            c.Polygons.resize(c.PolygonsCount);
            c.PolygonsNumbers.resize(c.PolygonsCount);
            for (size_t k = 0; k < c.Polygons.size(); ++k) {
                TPolygon& p = c.Polygons[k];
                p.Name = k < names.size() ? names[k] : PolygonName(static_cast<int>(k));
                p.CharacterIndex = FCurrentCharacter;
                p.PolygonIndex = static_cast<int32_t>(k);
                p.Points.resize(p.PointsCount);
                p.Parameters.resize(p.PointsCount);
            }
        },
        TFinish::WriteThenShow, {}, nullptr);
}
