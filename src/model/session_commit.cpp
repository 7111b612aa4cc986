#include <array>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "model/character_table.h"
#include "model/editing_session.h"
#include "model/record_write_back.h"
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

bool TEditingSession::LayoutIsCurrent() {
    const bool current = FCharacters.LayoutMatches(FLayout);
#ifdef POLYCHAR_STRICT_CACHES
    // The layout the table remembers is a cache too: a change that did not go through its
    // accesses shows here.
    if (current != (FLayout == LayoutOf(FCharacters.All()))) {
        std::fprintf(stderr, "the table's remembered layout is out of date\n");
        std::abort();
    }
#endif
    if (current)
        return true;
    ++FStaleLayouts;
#ifdef POLYCHAR_STRICT_CACHES
    std::fprintf(stderr, "the session's cached layout does not match its table\n");
    std::abort();
#endif
    return false;
}

bool TEditingSession::CanWriteCurrentRecordOnly() {
    return LayoutIsCurrent() && !FRewriteWholeTable &&
           RecordWriteBackFits(FLayout, FCurrentCharacter, FHasCopierHeader, FRom.Size());
}

void TEditingSession::MarkUnwritten(int N) {
    FUnwritten = FUnwritten == NoneUnwritten || FUnwritten == N ? N : SeveralUnwritten;
}

bool TEditingSession::RunEdit(const std::function<void(TCharacter&)>& Change, TFinish Finish,
                              const std::function<void()>& OnCommit, const char* Notice) {
    if (FUnwritten != NoneUnwritten || !CanWriteCurrentRecordOnly())
        return RunEditOnWholeTable(Change, Finish, OnCommit, Notice);

    // The image holds the table, so the records the edit touches can be read back from it if
    // the write-back is refused; nothing needs copying first.
    TCharacter& c = C();
    const int32_t address = c.Address;
    Change(c);
    TTableLayout after = FLayout;
    const int32_t size = c.Size();
    const int32_t delta = size - FLayout.Size[static_cast<size_t>(FCurrentCharacter)];
    for (int k = 0; k < CharacterCount; ++k) {
        const auto i = static_cast<size_t>(k);
        if (FLayout.Address[i] > address) {
            after.Address[i] += delta;
            FCharacters.SetAddress(i, after.Address[i]);
        } else if (FLayout.Address[i] == address) {
            after.Size[i] = size;
            if (k != FCurrentCharacter)
                CopyRecord(c, FCharacters.Edit(i), k);
        }
    }

    if (auto why = CheckRecordPlaces(FRom.Size(), FHasCopierHeader, after)) {
        // The addresses come back from the pointer table, the edited records from their bytes.
        const int32_t oldSize = FLayout.Size[static_cast<size_t>(FCurrentCharacter)];
        TakeTableFromImage(TByteRange{address, int64_t{address} + oldSize});
        FView.ShowMessage(*why);
        return false;
    }
    FEditedRecord = FCurrentCharacter;
    FEditLayout = FLayout;
    FLayout = after;
    FinishEdit(Finish, OnCommit, Notice);
    return true;
}

bool TEditingSession::RunEditOnWholeTable(const std::function<void(TCharacter&)>& Change,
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
    RelocateCharacters(FCharacters.EditAll(), FCurrentCharacter, c.Size() - sizeBefore);
    for (const auto& [k, record] : mirrors)
        CopyRecord(c, FCharacters.Edit(static_cast<size_t>(k)), k);

    if (auto why = EncodeRegion(FRom, FHasCopierHeader, FCharacters.All(), FPendingRegion)) {
        c = std::move(saved);
        for (int k = 0; k < CharacterCount; ++k)
            FCharacters.SetAddress(static_cast<size_t>(k), addresses[static_cast<size_t>(k)]);
        for (auto& [k, record] : mirrors)
            FCharacters.Edit(static_cast<size_t>(k)) = std::move(record);
        FView.ShowMessage(*why);
        return false;
    }
    FRegionPending = true;
    FinishEdit(Finish, OnCommit, Notice);
    return true;
}

void TEditingSession::FinishEdit(TFinish Finish, const std::function<void()>& OnCommit,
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

bool TEditingSession::EndDrag() {
    if (!FHasImage)
        return true;
    // The drag changed only the current record; the records sharing its address follow it.
    const TCharacter& c = Current();
    for (int k = 0; k < CharacterCount; ++k) {
        const auto i = static_cast<size_t>(k);
        if (k != FCurrentCharacter && FCharacters[i].Address == c.Address)
            CopyRecord(c, FCharacters.Edit(i), k);
    }
    // A drag keeps the record's length, so when it changed nothing but the current record,
    // that record is all there is to write.
    const bool onlyCurrent = FUnwritten == NoneUnwritten || FUnwritten == FCurrentCharacter;
    if (onlyCurrent && CanWriteCurrentRecordOnly()) {
        FEditedRecord = FCurrentCharacter;
        FEditLayout = FLayout;
    } else if (auto why = EncodeRegion(FRom, FHasCopierHeader, FCharacters.All(), FPendingRegion)) {
        // The image still holds the table as it was before the drag.
        TakeTableFromImage();
        ShowCharacter(FCurrentCharacter);
        FView.ShowMessage(*why);
        return false;
    } else {
        FRegionPending = true;
    }
    TakeSnapshot();
    WriteBack();
    DrawCharacter(FCurrentCharacter);
    return true;
}
