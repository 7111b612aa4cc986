// The labels the session gives its history entries, the jump to a position, and the mark of
// the position where the image was last saved.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/history_labels.h"
#include "session_test_support.h"

namespace {

// Character 12 (0x0C): a square and a second polygon of four corners sharing three of its
// vertices, so every command has something to work on.
TCharacter TwoPolygons() {
    return CharacterFromCornerBytes({{-10, -10}, {10, -10}, {10, 10}, {-10, 10}, {0, 0}},
                         {{0, 2, 4, 6}, {0, 2, 4, 8}}, 0x11);
}

TCharacters Table() {
    std::vector<TCharacter> first(13, Triangle());
    first[12] = TwoPolygons();
    return LayOut(first, false);
}

struct TLabelCase {
    const char* Name;
    int Character;
    std::function<void(TEditingSession&)> Run;
    const char* Expected;
};

// ctest and failures name the case, not its bytes.
void PrintTo(const TLabelCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class CommandLabelTest : public ::testing::TestWithParam<TLabelCase> {};

TEST_P(CommandLabelTest, EachEntryIsNamedAsTheWindowNamesItsCommand) {
    const TLabelCase& c = GetParam();
    TSessionBench b;
    b.Open(Table());
    b.Session.SetCurrentCharacter(c.Character);
    c.Run(b.Session);
    const auto& entries = b.Session.History().Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(HistoryEntryText(entries[0]), c.Expected);
    EXPECT_EQ(entries[0].Character, c.Character);
    // One label per snapshot, and the image stands after it.
    EXPECT_EQ(b.HistoryCount(), 1);
    EXPECT_EQ(b.Session.HistoryPosition(), 1);
}

void SelectEdge(TEditingSession& S, int Polygon, int Edge) {
    S.Editor.SelectedPolygon = Polygon;
    S.Editor.SelectedEdge = Edge;
    S.Editor.LastMouseX = 140;
    S.Editor.LastMouseY = 120;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CommandLabelTest,
    ::testing::Values(
        TLabelCase{"FlipByX", 12, [](TEditingSession& S) { S.btnFlipByXClick(); },
                   "Flip By X, Character 0x0C"},
        TLabelCase{"FlipByY", 12, [](TEditingSession& S) { S.btnFlipByYClick(); },
                   "Flip By Y, Character 0x0C"},
        TLabelCase{"ShiftUp", 12, [](TEditingSession& S) { S.btnShiftUpClick(); },
                   "Shift Up, Character 0x0C"},
        TLabelCase{"ShiftDown", 12, [](TEditingSession& S) { S.btnShiftDownClick(); },
                   "Shift Down, Character 0x0C"},
        TLabelCase{"ShiftLeft", 12, [](TEditingSession& S) { S.btnShiftLeftClick(); },
                   "Shift Left, Character 0x0C"},
        TLabelCase{"ShiftRight", 12, [](TEditingSession& S) { S.btnShiftRightClick(); },
                   "Shift Right, Character 0x0C"},
        TLabelCase{"AddNewPoint", 12,
                   [](TEditingSession& S) {
                       SelectEdge(S, 0, 1);
                       S.AddNewPointClick();
                   },
                   "Add New Point, Character 0x0C"},
        TLabelCase{"AddNewPolygon", 12,
                   [](TEditingSession& S) {
                       SelectEdge(S, 0, 0);
                       S.AddNewPolygon();
                   },
                   "Add New Polygon, Character 0x0C"},
        TLabelCase{"DeletePoint", 12,
                   [](TEditingSession& S) {
                       S.Editor.SelectedVertex = 4;
                       S.DeletePoint();
                   },
                   "Delete Point, Character 0x0C"},
        // Refused, but the history keeps its snapshot: it gets its label too.
        TLabelCase{"DeletePointOnATriangle", 1,
                   [](TEditingSession& S) {
                       S.Editor.SelectedVertex = 0;
                       S.DeletePoint();
                   },
                   "Delete Point, Character 0x01"},
        TLabelCase{"DeattachRedPolygon", 12,
                   [](TEditingSession& S) {
                       S.Editor.SelectedVertex = 4;
                       S.DeattachPolygon(1);
                   },
                   "Deattach Red Polygon, Character 0x0C"},
        TLabelCase{"DeattachBlackPolygon", 12,
                   [](TEditingSession& S) {
                       S.Editor.SelectedVertex = 3;
                       S.DeattachPolygon(0);
                   },
                   "Deattach Black Polygon, Character 0x0C"},
        TLabelCase{"ThreeDVolume", 12,
                   [](TEditingSession& S) {
                       SelectEdge(S, 1, 2);
                       S.Add3DVolume1Click();
                   },
                   "3D Volume Yes, Character 0x0C"},
        TLabelCase{"VolumeColor2", 12,
                   [](TEditingSession& S) {
                       SelectEdge(S, 0, 0);
                       S.VolumeColor11Click(3);
                   },
                   "Volume Color 2, Character 0x0C"},
        TLabelCase{"VolumeColor4", 12,
                   [](TEditingSession& S) {
                       SelectEdge(S, 0, 0);
                       S.VolumeColor11Click(5);
                   },
                   "Volume Color 4, Character 0x0C"},
        TLabelCase{"ScriptedVolumeFlag", 12,
                   [](TEditingSession& S) { S.SetEdgeVolumeFlag(0, 1, 3); },
                   "3D Volume Yes, Character 0x0C"},
        TLabelCase{"ScriptedVolumeColor", 12,
                   [](TEditingSession& S) { S.SetEdgeVolumeColor(0, 1, 6); },
                   "Volume Color 6, Character 0x0C"},
        TLabelCase{"MoveVertex", 12, [](TEditingSession& S) { S.MoveVertex(2, 5, -3); },
                   "Move Vertex, Character 0x0C"},
        TLabelCase{"MoveEdge", 12, [](TEditingSession& S) { S.MoveEdge(0, 1, 4, 4); },
                   "Move Edge, Character 0x0C"},
        TLabelCase{"Rotate30", 12, [](TEditingSession& S) { S.Rotate(30); },
                   "Rotate 30\xC2\xB0, Character 0x0C"},
        TLabelCase{"RotateMinus90", 12, [](TEditingSession& S) { S.Rotate(-90); },
                   "Rotate -90\xC2\xB0, Character 0x0C"},
        // Moves nothing, and is still an entry.
        TLabelCase{"Rotate0", 12, [](TEditingSession& S) { S.Rotate(0); },
                   "Rotate 0\xC2\xB0, Character 0x0C"},
        TLabelCase{"Scale150By150", 12, [](TEditingSession& S) { S.Scale(150, 150); },
                   "Scale 150% x 150%, Character 0x0C"},
        TLabelCase{"Scale100By25", 12, [](TEditingSession& S) { S.Scale(100, 25); },
                   "Scale 100% x 25%, Character 0x0C"},
        TLabelCase{"DragWithArrowKeys", 11,
                   [](TEditingSession& S) {
                       S.MouseDown(TPressTarget::OnMarker(1), TMouseButton::Left, {}, 0, 0);
                       S.KeyDown(TArrowKey::Left);
                       S.KeyDown(TArrowKey::Up);
                       S.MouseUp();
                   },
                   "Move Vertex, Character 0x0B"}),
    [](const ::testing::TestParamInfo<TLabelCase>& Info) { return std::string(Info.param.Name); });

TEST(HistoryLabels, PagingUndoAndRedoMakeNoEntry) {
    TSessionBench b;
    b.Open(Table());
    b.Session.btnShiftUpClick();
    b.Session.NextClick();
    b.Session.btnShiftDownClick();
    b.Session.tbUndoClick();
    b.Session.tbUndoClick();
    b.Session.tbRedoClick();
    const auto& e = b.Session.History().Entries();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(HistoryEntryText(e[0]), "Shift Up, Character 0x00");
    EXPECT_EQ(HistoryEntryText(e[1]), "Shift Down, Character 0x01");
    EXPECT_EQ(b.Session.HistoryPosition(), 1);
    // An edit after undoing drops the entries that were undone.
    b.Session.btnFlipByXClick();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(HistoryEntryText(e[1]), "Flip By X, Character 0x01");
    EXPECT_EQ(b.Session.HistoryPosition(), 2);
}

// 20 edits of several kinds, on two characters.
void TwentyEdits(TEditingSession& S) {
    S.SetCurrentCharacter(12);
    for (int k = 0; k < 20; ++k) {
        switch (k % 5) {
            case 0:
                S.btnShiftUpClick();
                break;
            case 1:
                S.MoveVertex(k % 4, 3, 1);
                break;
            case 2:
                S.btnFlipByXClick();
                break;
            case 3:
                S.SetEdgeVolumeColor(0, k % 4, k % 8);
                break;
            case 4:
                S.NextClick();
                S.btnShiftRightClick();
                S.PreviousClick();
                break;
        }
    }
}

class HistoryJumpTest : public ::testing::TestWithParam<int> {};

TEST_P(HistoryJumpTest, AJumpLeavesWhatAsManyUndoAndRedoPressesLeave) {
    const int target = GetParam();
    TSessionBench jump, press;
    for (TSessionBench* b : {&jump, &press}) {
        b->Open(Table());
        TwentyEdits(b->Session);
        ASSERT_EQ(b->Session.History().Entries().size(), 20u);
        ASSERT_EQ(b->Session.HistoryPosition(), 20);
    }
    auto same = [&] {
        EXPECT_EQ(jump.Image(), press.Image());
        EXPECT_EQ(jump.Session.HistoryPosition(), press.Session.HistoryPosition());
        EXPECT_EQ(jump.HistoryCount(), press.HistoryCount());
        EXPECT_TRUE(jump.ImageReadsAsTable());
        EXPECT_TRUE(SameTable(jump.Session.Characters(), press.Session.Characters()));
    };
    // Back from the end.
    jump.Session.GoToHistoryPosition(target);
    for (int k = 0; k < 20 - target; ++k)
        press.Session.tbUndoClick();
    same();
    // Down to the start, then forward again.
    jump.Session.GoToHistoryPosition(0);
    for (int k = 0; k < target; ++k)
        press.Session.tbUndoClick();
    same();
    EXPECT_FALSE(jump.Session.IsModified());
    jump.Session.GoToHistoryPosition(target);
    for (int k = 0; k < target; ++k)
        press.Session.tbRedoClick();
    same();
    EXPECT_EQ(jump.Session.History().Entries().size(), 20u);
}

INSTANTIATE_TEST_SUITE_P(Positions, HistoryJumpTest, ::testing::Range(0, 21),
                         [](const ::testing::TestParamInfo<int>& Info) {
                             return "Position" + std::to_string(Info.param);
                         });

TEST(HistoryJump, PositionsPastEitherEndAreClamped) {
    TSessionBench a, b;
    for (TSessionBench* x : {&a, &b}) {
        x->Open(Table());
        TwentyEdits(x->Session);
    }
    a.Session.GoToHistoryPosition(-5);
    EXPECT_EQ(a.Session.HistoryPosition(), 0);
    EXPECT_EQ(a.Image(), ImageOf(Table(), false));
    a.Session.GoToHistoryPosition(99);
    EXPECT_EQ(a.Session.HistoryPosition(), 20);
    EXPECT_EQ(a.Image(), b.Image());
}

// Ops: e = an edit that always changes bytes (Shift Up), u = Undo, r = Redo, s = save.
struct TSavedCase {
    const char* Name;
    const char* Ops;
    int Position;
    int Saved;
};

// ctest and failures name the case, not its bytes.
void PrintTo(const TSavedCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class SavedMarkTest : public ::testing::TestWithParam<TSavedCase> {};

TEST_P(SavedMarkTest, TheSavedMarkFollowsSaveUndoAndNewEdits) {
    const TSavedCase& c = GetParam();
    TSessionBench b;
    b.Open(Table());
    for (const char* op = c.Ops; *op; ++op) {
        switch (*op) {
            case 'e':
                b.Session.btnShiftUpClick();
                break;
            case 'u':
                b.Session.tbUndoClick();
                break;
            case 'r':
                b.Session.tbRedoClick();
                break;
            case 's':
                b.Session.MarkSaved("saved.smc");
                break;
        }
    }
    EXPECT_EQ(b.Session.HistoryPosition(), c.Position);
    EXPECT_EQ(b.Session.History().SavedPosition(), c.Saved);
    // Shift Up changes the bytes at every step, so the image is unsaved exactly where the
    // position is not the saved one.
    EXPECT_EQ(b.Session.IsModified(), c.Position != c.Saved);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, SavedMarkTest,
    ::testing::Values(TSavedCase{"Opened", "", 0, 0}, TSavedCase{"EditedNotSaved", "ee", 2, 0},
                      TSavedCase{"SavedAfterThree", "eees", 3, 3},
                      TSavedCase{"UndoneBelowTheSave", "eesu", 1, 2},
                      TSavedCase{"UndoneAndRedoneToTheSave", "eesuur", 1, 2},
                      TSavedCase{"BackAtTheSave", "eesuurr", 2, 2},
                      TSavedCase{"EditAfterUndoingPastTheSaveDropsIt", "eeesuue", 2, -1},
                      TSavedCase{"SaveAfterUndoThenEdit", "eeuse", 2, 1},
                      TSavedCase{"UndoToTheOpenedImage", "eeuu", 0, 0},
                      TSavedCase{"EditAfterUndoingToTheOpenedImage", "eeuue", 1, 0},
                      TSavedCase{"SavedTwice", "esees", 3, 3}),
    [](const ::testing::TestParamInfo<TSavedCase>& Info) { return std::string(Info.param.Name); });

TEST(HistoryLabels, OpeningAnImageStartsAnEmptyHistorySavedAtItsStart) {
    TSessionBench b;
    b.Open(Table());
    b.Session.btnShiftUpClick();
    b.Session.MarkSaved("x.smc");
    b.Open(Table());
    EXPECT_TRUE(b.Session.History().Entries().empty());
    EXPECT_EQ(b.Session.History().SavedPosition(), 0);
    EXPECT_EQ(b.Session.HistoryPosition(), 0);
}

TEST(HistoryLabels, ARestoreIsOneEntryThatOneUndoTakesBack) {
    TSessionBench edited, restored;
    edited.Open(Table());
    TwentyEdits(edited.Session);
    restored.Open(Table());
    ASSERT_TRUE(restored.Session.RestoreRegion(edited.Session.CurrentRegion(), "Restore"));
    EXPECT_EQ(restored.Image(), edited.Image());
    EXPECT_TRUE(restored.ImageReadsAsTable());
    EXPECT_TRUE(restored.Session.IsModified());
    ASSERT_EQ(restored.Session.History().Entries().size(), 1u);
    EXPECT_EQ(HistoryEntryText(restored.Session.History().Entries()[0]), "Restore");
    restored.Session.tbUndoClick();
    EXPECT_EQ(restored.Image(), ImageOf(Table(), false));
    EXPECT_FALSE(restored.Session.IsModified());
    // A region of the wrong size changes nothing.
    std::vector<uint8_t> shorter = edited.Session.CurrentRegion();
    shorter.pop_back();
    EXPECT_FALSE(restored.Session.RestoreRegion(shorter, "Restore"));
    EXPECT_EQ(restored.Image(), ImageOf(Table(), false));
}

}  // namespace
