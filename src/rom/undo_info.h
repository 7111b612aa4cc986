#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class TBitStream;
struct TByteRange;

// The edit history's snapshots of a range of the image, oldest first. Each entry stands for
// the whole range as it was, but only one entry (the cursor, the one last written back or
// added) holds all its bytes: every other entry holds just the bytes in which it differs from
// its neighbour towards the cursor, so an edit of one record costs the history about what the
// edit changed. Moving the cursor by one entry swaps those bytes into the full copy, so each
// step costs what it changes; the bytes handed out are exactly the snapshot taken.
class TUndoInfoList {
public:
    // Appends a snapshot of Size bytes from Addr; positions at or past the image's end (or
    // before its start) hold 0. Changed, when given, holds every image byte in which the snapshot
    // may differ from the last entry; the rest is not compared.
    void Add(const TBitStream& Stream, int32_t Addr, int32_t Size,
             const TByteRange* Changed = nullptr);
    // Keeps the first Count entries.
    void Truncate(int Count);
    void Clear();
    int Count() const { return static_cast<int>(FEntries.size()); }
    int32_t Address(int Index) const { return At(Index).Address; }
    int32_t Length(int Index) const { return At(Index).Length; }
    // The bytes of entry Index, moving the cursor there (one step at a time from where it is).
    const std::vector<uint8_t>& Snapshot(int Index);
    // The same without moving the cursor, as a copy (for checks; costs the way to the cursor).
    std::vector<uint8_t> SnapshotCopy(int Index) const;

private:
    struct TEntry {
        int32_t Address = 0;
        int32_t Length = 0;
        // Whole: Data is the snapshot. Otherwise Data holds the differing bytes against the
        // neighbouring entry towards the cursor (see the encoding in undo_info.cpp).
        bool Whole = true;
        std::vector<uint8_t> Data;
    };

    const TEntry& At(int Index) const { return FEntries.at(static_cast<size_t>(Index)); }
    void MoveCursor(int Index);

    std::vector<TEntry> FEntries;
    int FCursor = -1;  // the entry that is whole for certain; -1 when empty
};
