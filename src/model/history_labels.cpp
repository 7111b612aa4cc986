#include "model/history_labels.h"

#include <cstdio>
#include <utility>

std::string HistoryEntryText(const THistoryEntry& Entry) {
    if (Entry.Character < 0)
        return Entry.Command;
    char number[16];
    std::snprintf(number, sizeof number, "0x%02X", static_cast<unsigned>(Entry.Character));
    return Entry.Command + ", Character " + number;
}

void THistoryLabels::Reset() {
    FEntries.clear();
    FSavedPosition = 0;
}

void THistoryLabels::Record(int Index, THistoryEntry Entry) {
    if (Index < 0)
        Index = 0;
    // Normally Index is at most the entry count; a gap would be a snapshot taken without a
    // label, so it gets a plain one and the labels stay aligned with the snapshots.
    FEntries.resize(static_cast<size_t>(Index), THistoryEntry{"Edit", -1});
    if (FSavedPosition > Index)
        FSavedPosition = -1;
    FEntries.push_back(std::move(Entry));
}
