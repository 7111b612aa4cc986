/*
 * Keeps the ROM image, the character table decoded from it and the view in step. Opening, undo and
 * redo change the image first, then decode the whole table again, then show the current character.
 * For an edit, TakeSnapshot has to run before WriteBack, because the snapshot must hold the
 * region's bytes as they were before the change.
 */
#include "model/character_document.h"

#include <algorithm>

#include "model/character_table.h"
#include "model/image_file.h"
#include "model/rom_layout.h"
#include "model/session_view.h"

TCharacterDocument::TCharacterDocument(TSessionView& View) : FView(View) {
    FRom.UpdateButtonsState = [this](TBitStream&) { FView.UpdateButtonsState(); };
}

int32_t TCharacterDocument::RegionOffset() const {
    return PointerTableOffset(FHasCopierHeader);
}

namespace {
std::vector<uint8_t> RegionBytes(const TBitStream& Rom, int32_t Offset) {
    // An image ending inside the region yields the shorter remainder, and one ending before it
    // yields an empty vector.
    const int64_t end = std::min<int64_t>(Offset + RomLayout::CharacterRegionSize, Rom.Size());
    if (end <= Offset)
        return {};
    return {Rom.Data() + Offset, Rom.Data() + end};
}
}  // namespace

bool TCharacterDocument::OpenImage(std::vector<uint8_t> Bytes, const std::string& FileName) {
    bool header = false;
    if (auto refusal = CheckImage(Bytes, header)) {
        FView.ShowMessage(refusal->Message);
        return false;
    }
    FRom.Assign(std::move(Bytes));
    FHasCopierHeader = header;
    FHasImage = true;
    FRomFileName = FileName;
    FCurrentCharacter = 0;
    // Needs FRom and FHasCopierHeader set first, since both decide where the pointer table is
    // read.
    TakeTableFromImage();
    ShowCharacter(FCurrentCharacter);
    FRom.ClearUndoBuffer();
    FHistory.Reset();
    FSavedRegion = RegionBytes(FRom, RegionOffset());
    FView.UpdateButtonsState();
    return true;
}

// Compares bytes, not history positions, so undoing back to the saved content counts as unmodified
// again.
bool TCharacterDocument::IsModified() const {
    return FHasImage && RegionBytes(FRom, RegionOffset()) != FSavedRegion;
}

void TCharacterDocument::MarkSaved(const std::string& FileName) {
    FRomFileName = FileName;
    FSavedRegion = RegionBytes(FRom, RegionOffset());
    FHistory.MarkSaved(FRom.UndoIndex());
}

void TCharacterDocument::ShowCharacter(int N) {
    if (FFollower)
        FFollower->CharacterShown(FCharacters[static_cast<size_t>(N)]);
    FView.ShowCharacter(N);
}

void TCharacterDocument::DrawCharacter(int N) {
    FView.DrawCharacter(N);
}

void TCharacterDocument::TakeSnapshot() {
    // The label goes first so that whoever the snapshot notifies sees the entry.
    FHistory.Record(FRom.UndoIndex(),
                    {FNextEntry.empty() ? "Edit" : FNextEntry, FCurrentCharacter});
    // Cleared so that a later snapshot without a name is recorded as "Edit" and not under this
    // label.
    FNextEntry.clear();
    FRom.CreateUndoBuffer(RegionOffset(), RomLayout::CharacterRegionSize);
}

void TCharacterDocument::WriteBack() {
    // The edit was checked with its region encoded: one copy puts it in.
    WriteRegion(FRom, FHasCopierHeader, FPendingRegion);
}

void TCharacterDocument::Next() {
    // Paging wraps: from 25 the increment gives 26, which becomes 0.
    if (++FCurrentCharacter > CharacterCount - 1)
        FCurrentCharacter = 0;
    ShowCharacter(FCurrentCharacter);
}

void TCharacterDocument::Previous() {
    if (--FCurrentCharacter < 0)
        FCurrentCharacter = CharacterCount - 1;
    ShowCharacter(FCurrentCharacter);
}

void TCharacterDocument::SetCurrentCharacter(int N) {
    if (N < 0 || N >= CharacterCount)
        return;
    FCurrentCharacter = N;
    ShowCharacter(FCurrentCharacter);
}

void TCharacterDocument::TakeTableFromImage() {
    ReadCharacters(FRom, FHasCopierHeader, FCharacters);
}

void TCharacterDocument::Undo() {
    // FRom.Undo steps only the image bytes, so the table is stale until it is read again. Without
    // an image the character is merely shown again.
    if (FHasImage) {
        FRom.Undo();
        TakeTableFromImage();
    }
    ShowCharacter(FCurrentCharacter);
}

void TCharacterDocument::Redo() {
    if (FHasImage) {
        FRom.Redo();
        TakeTableFromImage();
    }
    ShowCharacter(FCurrentCharacter);
}
