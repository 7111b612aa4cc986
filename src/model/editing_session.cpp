#include "model/editing_session.h"

#include <algorithm>

#include "model/character_table.h"
#include "model/image_file.h"
#include "model/record_write_back.h"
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
    // An edit that was just checked has its region encoded already (one copy puts it in), or
    // changed one record, which alone is encoded.
    if (FEditedRecord >= 0) {
        WriteEditedRecord(FRom, FHasCopierHeader, FEditLayout, FCharacters.All(), FEditedRecord);
    } else {
        if (FRegionPending)
            WriteRegion(FRom, FHasCopierHeader, FPendingRegion);
        else
            WriteCharacters(FRom, FHasCopierHeader, FCharacters.All());
        FLayout = LayoutOf(FCharacters.All());
    }
    FRegionPending = false;
    FEditedRecord = -1;
    FUnwritten = NoneUnwritten;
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
    ReadCharacters(FRom, FHasCopierHeader, FCharacters.EditAll());
    FLayout = LayoutOf(FCharacters.All());
    FUnwritten = NoneUnwritten;
    FRegionPending = false;
    FEditedRecord = -1;
}

void TEditingSession::TakeTableFromImage(TByteRange Changed) {
    ReadChangedCharacters(FRom, FHasCopierHeader, FCharacters, FLayout, Changed);
    FUnwritten = NoneUnwritten;
    FRegionPending = false;
    FEditedRecord = -1;
}

void TEditingSession::ReadTableAfterStep() {
    // While the image held the table, only what the step changed needs reading.
    if (FUnwritten == NoneUnwritten && !FRewriteWholeTable && LayoutIsCurrent())
        TakeTableFromImage(FRom.LastStepChange());
    else
        TakeTableFromImage();
}

void TEditingSession::tbUndoClick() {
    if (FHasImage) {
        FRom.Undo();
        ReadTableAfterStep();
    }
    ShowCharacter(FCurrentCharacter);
}

void TEditingSession::tbRedoClick() {
    if (FHasImage) {
        FRom.Redo();
        ReadTableAfterStep();
    }
    ShowCharacter(FCurrentCharacter);
}
