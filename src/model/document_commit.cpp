#include <array>
#include <utility>

#include "model/character_document.h"
#include "model/character_table.h"
#include "model/session_view.h"

namespace {

// Gives Target the record of Source (they share one address, so they are one record in the
// image); the polygons keep naming their own character.
void CopyRecord(const TCharacter& Source, TCharacter& Target, int TargetIndex) {
    const int32_t address = Target.Address;
    Target = Source;
    Target.Address = address;
    for (size_t k = 0; k < Target.Polygons.size(); ++k) {
        Target.Polygons[k].CharacterIndex = TargetIndex;
        Target.Polygons[k].PolygonIndex = static_cast<int32_t>(k);
    }
}

}  // namespace

bool TCharacterDocument::RunEditOnWholeTable(const std::function<void(TCharacter&)>& Change,
                                             TFinish Finish, const std::function<void()>& OnCommit,
                                             const char* Notice) {
    TCharacter& c = C();
    const int32_t address = c.Address;

    // Only the current record, the addresses and the records sharing its address can change;
    // keep those to undo a refused write-back.
    std::array<int32_t, CharacterCount> addresses{};
    std::vector<std::pair<int, TCharacter>> mirrors;
    for (int k = 0; k < CharacterCount; ++k) {
        const TCharacter& other = FCharacters[static_cast<size_t>(k)];
        addresses[static_cast<size_t>(k)] = other.Address;
        if (k != FCurrentCharacter && other.Address == address)
            mirrors.emplace_back(k, other);
    }
    TCharacter saved = c;

    const int32_t sizeBefore = c.Size();
    Change(c);
    RelocateCharacters(FCharacters, FCurrentCharacter, c.Size() - sizeBefore);
    for (const auto& [k, record] : mirrors)
        CopyRecord(c, FCharacters[static_cast<size_t>(k)], k);

    if (auto why = EncodeRegion(FRom, FHasCopierHeader, FCharacters, FPendingRegion)) {
        c = std::move(saved);
        for (int k = 0; k < CharacterCount; ++k)
            FCharacters[static_cast<size_t>(k)].Address = addresses[static_cast<size_t>(k)];
        for (auto& [k, record] : mirrors)
            FCharacters[static_cast<size_t>(k)] = std::move(record);
        FView.ShowMessage(*why);
        return false;
    }
    FinishEdit(Finish, OnCommit, Notice);
    return true;
}

void TCharacterDocument::FinishEdit(TFinish Finish, const std::function<void()>& OnCommit,
                                    const char* Notice) {
    // The image still holds the state before the change, so this snapshot is the one the
    // command would have taken first.
    TakeSnapshot();
    if (OnCommit)
        OnCommit();
    if (Notice)
        FView.ShowMessage(Notice);
    switch (Finish) {
        case TFinish::WriteThenShow:
            WriteBack();
            ShowCharacter(FCurrentCharacter);
            break;
        case TFinish::ShowThenWrite:
            ShowCharacter(FCurrentCharacter);
            WriteBack();
            break;
        case TFinish::WriteThenDraw:
            WriteBack();
            DrawCharacter(FCurrentCharacter);
            break;
        case TFinish::DrawThenWrite:
            DrawCharacter(FCurrentCharacter);
            WriteBack();
            break;
    }
}

bool TCharacterDocument::EndDrag(TCommandId Command) {
    if (!FHasImage)
        return true;
    NameNextEntry(Command);
    // The drag changed only the current record; the records sharing its address follow it.
    const TCharacter& c = Current();
    for (int k = 0; k < CharacterCount; ++k) {
        const auto i = static_cast<size_t>(k);
        if (k != FCurrentCharacter && FCharacters[i].Address == c.Address)
            CopyRecord(c, FCharacters[i], k);
    }
    if (auto why = EncodeRegion(FRom, FHasCopierHeader, FCharacters, FPendingRegion)) {
        // The image still holds the table as it was before the drag.
        TakeTableFromImage();
        ShowCharacter(FCurrentCharacter);
        FView.ShowMessage(*why);
        return false;
    }
    TakeSnapshot();
    WriteBack();
    DrawCharacter(FCurrentCharacter);
    return true;
}
