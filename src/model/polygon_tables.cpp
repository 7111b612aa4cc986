/*
 * An index outside the name table becomes a number: 10 gives "Polygon 10".
 */
#include "model/polygon_tables.h"

std::string PolygonName(int Index) {
    if (Index >= 0 && Index < static_cast<int>(PolygonNames.size()))
        return PolygonNames[static_cast<size_t>(Index)];
    return "Polygon " + std::to_string(Index);
}
