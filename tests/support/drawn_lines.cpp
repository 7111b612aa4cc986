/*
 * Goes through the lines of the current character in drawing order and keeps the colour of the one
 * pixel asked for.
 */
#include "drawn_lines.h"

#include "model/character_document.h"
#include "model/polygon_tables.h"
#include "model/view_geometry.h"

uint32_t DrawnLinePixel(const TCharacterDocument& Document, int X, int Y) {
    uint32_t colour = 0xFFFFFFFFu;
    const TCharacter& c = Document.Current();
    for (size_t i = 0; i < c.Polygons.size(); ++i) {
        const TPolygon& p = c.Polygons[i];
        for (int k = 0; k < static_cast<int>(p.Points.size()); ++k) {
            TPoint32 a, e;
            // Corner k + 1 wraps to the first after the last, which gives the closing edge.
            if (!GetPolygonVertexPos(c, p, k, a) || !GetPolygonVertexPos(c, p, k + 1, e))
                continue;
            // The search goes on after a match, because a later line covers an earlier one.
            for (const TPoint32& q : TraceLine(a.X, a.Y, e.X, e.Y))
                if (q.X == X && q.Y == Y)
                    colour = PolygonDrawColor(static_cast<int>(i));
        }
    }
    return colour;
}
