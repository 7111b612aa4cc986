#pragma once

#include <string>
#include <vector>

// One entry of the edit history as the user knows it: the command that made it, as the window
// names it, and the character it changed (-1 when it changed no one character in particular).
struct THistoryEntry {
    std::string Command;
    int Character = -1;
    bool operator==(const THistoryEntry&) const = default;
};

// "Flip By X, Character 0x0C"; the character number is written as the status bar writes it.
std::string HistoryEntryText(const THistoryEntry& Entry);

// The labels of the image's history, kept beside its byte snapshots. Position k of the history
// is the image after its first k entries; entry k (0-based) leads from position k to k + 1.
class THistoryLabels {
public:
    // A new image: no entries, saved at position 0.
    void Reset();
    // The entry made at position Index: entries from Index on (the redo branch) are dropped.
    void Record(int Index, THistoryEntry Entry);
    // The image was saved at Position.
    void MarkSaved(int Position) { FSavedPosition = Position; }
    // Where the image was last saved or opened; -1 when that state left the history (an edit
    // after undoing past it dropped it).
    int SavedPosition() const { return FSavedPosition; }
    const std::vector<THistoryEntry>& Entries() const { return FEntries; }

private:
    std::vector<THistoryEntry> FEntries;
    int FSavedPosition = 0;
};
