// A History jump and a Restore change the image under the session, which must then take its
// table, and everything cached from it, from the image again: an edit that changes a record's
// length, a jump or restore across it, then an edit, gives the bytes of the same edits made
// directly on a fresh session.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "session_test_support.h"

namespace {

// Edits that change the length of character 0's record.
bool AddPolygon(TEditingSession& S) {
    S.Editor.LastMouseX = 100;
    S.Editor.LastMouseY = 90;
    return S.AddNewPolygon();
}
bool AddPoint(TEditingSession& S) {
    S.Editor.SelectedPolygon = 0;
    S.Editor.SelectedEdge = 0;
    S.Editor.LastMouseX = 60;
    S.Editor.LastMouseY = 129;
    return S.AddNewPointClick();
}
bool DeleteVertex(TEditingSession& S) {
    S.Editor.SelectedVertex = 10;
    return S.DeletePoint();
}

struct TRefreshCase {
    const char* Name;
    bool (*Edit)(TEditingSession&);
    // How the session gets back to a state: true when it ends at the edited image, false when
    // at the opened one.
    bool EndsEdited;
    std::function<void(TEditingSession&, const std::vector<uint8_t>& EditedRegion)> Move;
};

void PrintTo(const TRefreshCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

const std::vector<uint8_t>& Opened() {
    static const std::vector<uint8_t> image = BuildSampleRom({0x80000, false, 3});
    return image;
}

class TableRefreshTest : public ::testing::TestWithParam<TRefreshCase> {};

TEST_P(TableRefreshTest, TheNextEditWritesWhatAFreshSessionWrites) {
    const TRefreshCase& c = GetParam();
    // What the edit leaves, made on a session of its own.
    TSessionBench edited;
    edited.Open(Opened());
    const int32_t sizeBefore = edited.Session.Current().Size();
    ASSERT_TRUE(c.Edit(edited.Session));
    ASSERT_NE(edited.Session.Current().Size(), sizeBefore) << "the edit keeps the length";
    const std::vector<uint8_t> editedRegion = edited.Session.CurrentRegion();

    TSessionBench bench;
    bench.Open(Opened());
    ASSERT_TRUE(c.Edit(bench.Session));
    c.Move(bench.Session, editedRegion);
    ASSERT_TRUE(bench.Session.btnShiftUpClick());

    // The same Shift Up on a fresh session at the state the move reached.
    TSessionBench fresh;
    fresh.Open(Opened());
    if (c.EndsEdited) {
        ASSERT_TRUE(c.Edit(fresh.Session));
    }
    ASSERT_TRUE(fresh.Session.btnShiftUpClick());

    EXPECT_EQ(bench.Image(), fresh.Image());
    EXPECT_TRUE(bench.ImageReadsAsTable());
    // And back to the start, byte for byte.
    bench.Session.GoToHistoryPosition(0);
    EXPECT_EQ(bench.Image(), Opened());
}

void JumpToOpened(TEditingSession& S, const std::vector<uint8_t>&) {
    S.GoToHistoryPosition(0);
}
void JumpBackAndForth(TEditingSession& S, const std::vector<uint8_t>&) {
    S.GoToHistoryPosition(0);
    S.GoToHistoryPosition(1);
}
void RestoreOpened(TEditingSession& S, const std::vector<uint8_t>&) {
    const int32_t at = S.CharacterRegionOffset();
    const std::vector<uint8_t> region(Opened().begin() + at,
                                      Opened().begin() + at + RomLayout::CharacterRegionSize);
    ASSERT_TRUE(S.RestoreRegion(region, "Restore Unsaved Changes"));
}
void UndoThenRestoreEdited(TEditingSession& S, const std::vector<uint8_t>& EditedRegion) {
    S.tbUndoClick();
    ASSERT_TRUE(S.RestoreRegion(EditedRegion, "Restore Unsaved Changes"));
}

const TRefreshCase Cases[] = {
    {"AddPolygonJumpToOpened", AddPolygon, false, JumpToOpened},
    {"AddPointJumpToOpened", AddPoint, false, JumpToOpened},
    {"DeletePointJumpToOpened", DeleteVertex, false, JumpToOpened},
    {"AddPolygonJumpBackAndForth", AddPolygon, true, JumpBackAndForth},
    {"AddPointRestoreOpened", AddPoint, false, RestoreOpened},
    {"DeletePointRestoreOpened", DeleteVertex, false, RestoreOpened},
    {"AddPolygonUndoRestoreEdited", AddPolygon, true, UndoThenRestoreEdited},
};

INSTANTIATE_TEST_SUITE_P(Moves, TableRefreshTest, ::testing::ValuesIn(Cases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
