#pragma once

// What a document and its interaction hold that a user sees or can go back to: the image, the table
// (names included), the character shown, the file, the history and its saved position, the markers.
// Taken before something that must change nothing and compared after, or compared between two
// sessions that must agree.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "model/view_interaction.h"

struct TSessionSnapshot {
    explicit TSessionSnapshot(const TViewInteraction& Session);

    bool HasImage;
    std::vector<uint8_t> Image;
    std::string Table;
    int Current;
    bool Header;
    std::string FileName;
    int UndoCount;
    int UndoIndex;
    std::vector<THistoryEntry> History;
    int SavedPosition;
    bool Modified;
    std::vector<TPoint32> Markers;
};

// The fields in which the two differ, named, with the first differing byte or character:
// empty when they agree.
std::string SessionDifferences(const TSessionSnapshot& Before, const TViewInteraction& After);
std::string SessionDifferences(const TViewInteraction& A, const TViewInteraction& B);

// Every field of the table, names and back-references included, a line a character.
std::string DescribeTable(const TCharacters& Table);
