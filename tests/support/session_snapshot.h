#pragma once

// What a session holds that a user sees or can go back to: the image, the table (names
// included), the character shown, the file, the history and its saved position, the markers.
// Taken before something that must change nothing and compared after, or compared between two
// sessions that must agree.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "model/editing_session.h"

struct TSessionSnapshot {
    explicit TSessionSnapshot(const TEditingSession& Session);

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
std::string SessionDifferences(const TSessionSnapshot& Before, const TEditingSession& After);
std::string SessionDifferences(const TEditingSession& A, const TEditingSession& B);

// Every field of the table, names and back-references included, a line a character.
std::string DescribeTable(const TCharacters& Table);
