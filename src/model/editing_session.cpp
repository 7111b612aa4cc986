#include "model/editing_session.h"

#include <algorithm>

#include "model/character_table.h"
#include "model/image_file.h"
#include "model/rom_layout.h"
#include "model/session_view.h"

TEditingSession::TEditingSession(TSessionView& View) : FView(View) {
    FRom.UpdateButtonsState = [this](TBitStream&) { FView.UpdateButtonsState(); };
}

int32_t TEditingSession::RegionOffset() const {
    return PointerTableOffset(FHasCopierHeader);
}

namespace {
std::vector<uint8_t> RegionBytes(const TBitStream& Rom, int32_t Offset) {
    const int64_t end = std::min<int64_t>(Offset + RomLayout::CharacterRegionSize, Rom.Size());
    if (end <= Offset)
        return {};
    return {Rom.Data() + Offset, Rom.Data() + end};
}
}  // namespace

bool TEditingSession::OpenImage(std::vector<uint8_t> Bytes, const std::string& FileName) {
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
    TakeTableFromImage();
    ShowCharacter(FCurrentCharacter);
    FRom.ClearUndoBuffer();
    FHistory.Reset();
    FSavedRegion = RegionBytes(FRom, RegionOffset());
    FView.UpdateButtonsState();
    return true;
}

bool TEditingSession::IsModified() const {
    return FHasImage && RegionBytes(FRom, RegionOffset()) != FSavedRegion;
}

void TEditingSession::MarkSaved(const std::string& FileName) {
    FRomFileName = FileName;
    FSavedRegion = RegionBytes(FRom, RegionOffset());
    FHistory.MarkSaved(FRom.UndoIndex());
}

void TEditingSession::ShowCharacter(int N) {
    const TCharacter& c = FCharacters[static_cast<size_t>(N)];
    FMarkers.resize(c.Points.size());
    for (size_t k = 0; k < c.Points.size(); ++k)
        FMarkers[k] = {c.Points[k].X + 128, c.Points[k].Y + 128};
    FView.ShowCharacter(N);
}

void TEditingSession::DrawCharacter(int N) {
    FView.DrawCharacter(N);
}

void TEditingSession::TakeSnapshot() {
    // The label goes first so that whoever the snapshot notifies sees the entry.
    FHistory.Record(FRom.UndoIndex(),
                    {FNextEntry.empty() ? "Edit" : FNextEntry, FCurrentCharacter});
    FNextEntry.clear();
    FRom.CreateUndoBuffer(RegionOffset(), RomLayout::CharacterRegionSize);
}

void TEditingSession::WriteBack() {
    // The edit was checked with its region encoded: one copy puts it in.
    WriteRegion(FRom, FHasCopierHeader, FPendingRegion);
}

void TEditingSession::NextClick() {
    if (++FCurrentCharacter > CharacterCount - 1)
        FCurrentCharacter = 0;
    ShowCharacter(FCurrentCharacter);
}

void TEditingSession::PreviousClick() {
    if (--FCurrentCharacter < 0)
        FCurrentCharacter = CharacterCount - 1;
    ShowCharacter(FCurrentCharacter);
}

void TEditingSession::SetCurrentCharacter(int N) {
    if (N < 0 || N >= CharacterCount)
        return;
    FCurrentCharacter = N;
    ShowCharacter(FCurrentCharacter);
}

void TEditingSession::TakeTableFromImage() {
    ReadCharacters(FRom, FHasCopierHeader, FCharacters);
}

void TEditingSession::tbUndoClick() {
    if (FHasImage) {
        FRom.Undo();
        TakeTableFromImage();
    }
    ShowCharacter(FCurrentCharacter);
}

void TEditingSession::tbRedoClick() {
    if (FHasImage) {
        FRom.Redo();
        TakeTableFromImage();
    }
    ShowCharacter(FCurrentCharacter);
}
