#include <algorithm>

#include "model/character_document.h"
#include "model/character_table.h"
#include "model/rom_layout.h"

// Moving through the history by position, and putting recovered bytes in as one entry.

void TCharacterDocument::GoToHistoryPosition(int Position) {
    if (!FHasImage)
        return;
    const int last = static_cast<int>(FHistory.Entries().size());
    Position = std::clamp(Position, 0, last);
    // The very steps of Undo and Redo, so the bytes and the snapshots end up as those presses
    // leave them; the table is read back once at the end.
    bool moved = false;
    while (FRom.UndoIndex() > Position && FRom.CanUndo()) {
        FRom.Undo();
        moved = true;
    }
    while (FRom.UndoIndex() < Position && FRom.CanRedo()) {
        FRom.Redo();
        moved = true;
    }
    if (moved)
        TakeTableFromImage();
    ShowCharacter(FCurrentCharacter);
}

std::vector<uint8_t> TCharacterDocument::CurrentRegion() const {
    const int64_t from = RegionOffset();
    const int64_t to = std::min<int64_t>(from + RomLayout::CharacterRegionSize, FRom.Size());
    if (!FHasImage || to <= from)
        return {};
    return {FRom.Data() + from, FRom.Data() + to};
}

bool TCharacterDocument::RestoreRegion(const std::vector<uint8_t>& Region,
                                       const std::string& Label) {
    if (!FHasImage || Region.size() != static_cast<size_t>(RomLayout::CharacterRegionSize) ||
        int64_t{RegionOffset()} + RomLayout::CharacterRegionSize > FRom.Size())
        return false;
    FHistory.Record(FRom.UndoIndex(), {Label, -1});
    FNextEntry.clear();
    FRom.CreateUndoBuffer(RegionOffset(), RomLayout::CharacterRegionSize);
    WriteRegion(FRom, FHasCopierHeader, Region);
    TakeTableFromImage();
    ShowCharacter(FCurrentCharacter);
    return true;
}
