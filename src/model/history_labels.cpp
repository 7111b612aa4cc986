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
    if (static_cast<size_t>(Index) < FEntries.size())
        FEntries.resize(static_cast<size_t>(Index));
    if (FSavedPosition > Index)
        FSavedPosition = -1;
    FEntries.push_back(std::move(Entry));
}
