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
bool AddPolygon(TViewInteraction& S) {
    S.Editor.LastMouseX = 100;
    S.Editor.LastMouseY = 90;
    return S.AddPolygonAtPress();
}
bool AddPoint(TViewInteraction& S) {
    S.Editor.SelectedPolygon = 0;
    S.Editor.SelectedEdge = 0;
    S.Editor.LastMouseX = 60;
    S.Editor.LastMouseY = 129;
    return S.AddPointAtPress();
}
bool DeleteVertex(TViewInteraction& S) {
    S.Editor.SelectedVertex = 10;
    return S.DeleteSelectedVertex();
}

struct TRefreshCase {
    const char* Name;
    bool (*Edit)(TViewInteraction&);
    // How the session gets back to a state: true when it ends at the edited image, false when
    // at the opened one.
    bool EndsEdited;
    std::function<void(TViewInteraction&, const std::vector<uint8_t>& EditedRegion)> Move;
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
    const int32_t sizeBefore = edited.Document.Current().Size();
    ASSERT_TRUE(c.Edit(edited.Interaction));
    ASSERT_NE(edited.Document.Current().Size(), sizeBefore) << "the edit keeps the length";
    const std::vector<uint8_t> editedRegion = edited.Document.CurrentRegion();

    TSessionBench bench;
    bench.Open(Opened());
    ASSERT_TRUE(c.Edit(bench.Interaction));
    c.Move(bench.Interaction, editedRegion);
    ASSERT_TRUE(bench.Document.ShiftUp());

    // The same Shift Up on a fresh session at the state the move reached.
    TSessionBench fresh;
    fresh.Open(Opened());
    if (c.EndsEdited) {
        ASSERT_TRUE(c.Edit(fresh.Interaction));
    }
    ASSERT_TRUE(fresh.Document.ShiftUp());

    EXPECT_EQ(bench.Image(), fresh.Image());
    EXPECT_TRUE(bench.ImageReadsAsTable());
    // And back to the start, byte for byte.
    bench.Document.GoToHistoryPosition(0);
    EXPECT_EQ(bench.Image(), Opened());
}

void JumpToOpened(TViewInteraction& S, const std::vector<uint8_t>&) {
    S.Document().GoToHistoryPosition(0);
}
void JumpBackAndForth(TViewInteraction& S, const std::vector<uint8_t>&) {
    S.Document().GoToHistoryPosition(0);
    S.Document().GoToHistoryPosition(1);
}
void RestoreOpened(TViewInteraction& S, const std::vector<uint8_t>&) {
    const int32_t at = S.Document().CharacterRegionOffset();
    const std::vector<uint8_t> region(Opened().begin() + at,
                                      Opened().begin() + at + RomLayout::CharacterRegionSize);
    ASSERT_TRUE(S.Document().RestoreRegion(region, "Restore Unsaved Changes"));
}
void UndoThenRestoreEdited(TViewInteraction& S, const std::vector<uint8_t>& EditedRegion) {
    S.Document().Undo();
    ASSERT_TRUE(S.Document().RestoreRegion(EditedRegion, "Restore Unsaved Changes"));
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
