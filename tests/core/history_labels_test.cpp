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
    // A corner value is twice its vertex number: {0, 2, 4, 6} is vertices 0 to 3 and {0, 2, 4, 8}
    // is vertices 0, 1, 2 and 4. Vertex 3 therefore belongs to polygon 0 alone and vertex 4 to
    // polygon 1 alone, which the delete and detach cases rely on.
    return CharacterFromCornerBytes({{-10, -10}, {10, -10}, {10, 10}, {-10, 10}, {0, 0}},
                                    {{0, 2, 4, 6}, {0, 2, 4, 8}}, 0x11);
}

// Built afresh on each call, so tests can use ImageOf(Table(), false) as the image as it was
// opened. Characters 0 to 11 are triangles, which the cases on characters 1 and 11 use.
TCharacters Table() {
    std::vector<TCharacter> first(13, Triangle());
    first[12] = TwoPolygons();
    return LayOut(first, false);
}

// Run has to leave exactly one history entry. Expected is the whole text, with the character
// number as two hex digits: 12 gives 0x0C.
struct TLabelCase {
    const char* Name;
    int Character;
    std::function<void(TViewInteraction&)> Run;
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
    // Choosing the character comes after opening and must not make an entry itself, or the count
    // of one below would fail.
    b.Document.SetCurrentCharacter(c.Character);
    c.Run(b.Interaction);
    const auto& entries = b.Document.History().Entries();
    // Asserted rather than expected, since the lines below index the first entry.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(HistoryEntryText(entries[0]), c.Expected);
    EXPECT_EQ(entries[0].Character, c.Character);
    // One label per snapshot, and the image stands after it.
    EXPECT_EQ(b.HistoryCount(), 1);
    // The position counts the entries in effect, so 1 means behind the only entry and 0 would mean
    // before it.
    EXPECT_EQ(b.Document.HistoryPosition(), 1);
}

// Sets by hand what the handlers read: the selected polygon and edge, and the place of the last
// press. Commands that add something use the press; the volume commands use the edge.
void SelectEdge(TViewInteraction& S, int Polygon, int Edge) {
    S.Editor.SelectedPolygon = Polygon;
    S.Editor.SelectedEdge = Edge;
    S.Editor.LastMouseX = 140;
    S.Editor.LastMouseY = 120;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CommandLabelTest,
    ::testing::Values(
        TLabelCase{"FlipByX", 12, [](TViewInteraction& S) { S.Document().FlipX(); },
                   "Flip By X, Character 0x0C"},
        TLabelCase{"FlipByY", 12, [](TViewInteraction& S) { S.Document().FlipY(); },
                   "Flip By Y, Character 0x0C"},
        TLabelCase{"ShiftUp", 12, [](TViewInteraction& S) { S.Document().ShiftUp(); },
                   "Shift Up, Character 0x0C"},
        TLabelCase{"ShiftDown", 12, [](TViewInteraction& S) { S.Document().ShiftDown(); },
                   "Shift Down, Character 0x0C"},
        TLabelCase{"ShiftLeft", 12, [](TViewInteraction& S) { S.Document().ShiftLeft(); },
                   "Shift Left, Character 0x0C"},
        TLabelCase{"ShiftRight", 12, [](TViewInteraction& S) { S.Document().ShiftRight(); },
                   "Shift Right, Character 0x0C"},
        TLabelCase{"AddNewPoint", 12,
                   [](TViewInteraction& S) {
                       SelectEdge(S, 0, 1);
                       S.AddPointAtPress();
                   },
                   "Add New Point, Character 0x0C"},
        TLabelCase{"AddNewPolygon", 12,
                   [](TViewInteraction& S) {
                       // Adding a polygon needs only the press, as AddPolygon on the document
                       // takes nothing but a point; the selected edge plays no part in the label.
                       SelectEdge(S, 0, 0);
                       S.AddPolygonAtPress();
                   },
                   "Add New Polygon, Character 0x0C"},
        TLabelCase{"DeletePoint", 12,
                   [](TViewInteraction& S) {
                       // Vertex 4 is a corner of the four-cornered polygon 1 only, so three
                       // corners remain after the deletion, unlike in the triangle case below.
                       S.Editor.SelectedVertex = 4;
                       S.DeleteSelectedVertex();
                   },
                   "Delete Point, Character 0x0C"},
        // Refused, but the history keeps its snapshot: it gets its label too.
        TLabelCase{"DeletePointOnATriangle", 1,
                   [](TViewInteraction& S) {
                       S.Editor.SelectedVertex = 0;
                       S.DeleteSelectedVertex();
                   },
                   "Delete Point, Character 0x01"},
        TLabelCase{"DeattachRedPolygon", 12,
                   [](TViewInteraction& S) {
                       // The label's colour follows the polygon passed to the call: 1 is red here,
                       // and 0 is black in the next case.
                       S.Editor.SelectedVertex = 4;
                       S.DetachSelectedVertex(1);
                   },
                   "Deattach Red Polygon, Character 0x0C"},
        TLabelCase{"DeattachBlackPolygon", 12,
                   [](TViewInteraction& S) {
                       S.Editor.SelectedVertex = 3;
                       S.DetachSelectedVertex(0);
                   },
                   "Deattach Black Polygon, Character 0x0C"},
        TLabelCase{"ThreeDVolume", 12,
                   [](TViewInteraction& S) {
                       SelectEdge(S, 1, 2);
                       S.ToggleVolume();
                   },
                   "3D Volume Yes, Character 0x0C"},
        TLabelCase{"VolumeColor2", 12,
                   [](TViewInteraction& S) {
                       SelectEdge(S, 0, 0);
                       // The label gives the colour the edge ends up with, not the argument:
                       // toggling 3 is labelled 2, and toggling 5 below is labelled 4.
                       // SetVolumeColor, in contrast, is labelled with the very value passed, 6.
                       S.ToggleVolumeColor(3);
                   },
                   "Volume Color 2, Character 0x0C"},
        TLabelCase{"VolumeColor4", 12,
                   [](TViewInteraction& S) {
                       SelectEdge(S, 0, 0);
                       S.ToggleVolumeColor(5);
                   },
                   "Volume Color 4, Character 0x0C"},
        TLabelCase{"ScriptedVolumeFlag", 12,
                   [](TViewInteraction& S) { S.Document().SetVolumeFlag(0, 1, 3); },
                   "3D Volume Yes, Character 0x0C"},
        TLabelCase{"ScriptedVolumeColor", 12,
                   [](TViewInteraction& S) { S.Document().SetVolumeColor(0, 1, 6); },
                   "Volume Color 6, Character 0x0C"},
        TLabelCase{"MoveVertex", 12, [](TViewInteraction& S) { S.Document().MoveVertex(2, 5, -3); },
                   "Move Vertex, Character 0x0C"},
        TLabelCase{"MoveEdge", 12, [](TViewInteraction& S) { S.Document().MoveEdge(0, 1, 4, 4); },
                   "Move Edge, Character 0x0C"},
        TLabelCase{"Rotate30", 12, [](TViewInteraction& S) { S.Document().Rotate(30); },
                   "Rotate 30\xC2\xB0, Character 0x0C"},
        TLabelCase{"RotateMinus90", 12, [](TViewInteraction& S) { S.Document().Rotate(-90); },
                   "Rotate -90\xC2\xB0, Character 0x0C"},
        // Moves nothing, and is still an entry.
        TLabelCase{"Rotate0", 12, [](TViewInteraction& S) { S.Document().Rotate(0); },
                   "Rotate 0\xC2\xB0, Character 0x0C"},
        TLabelCase{"Scale150By150", 12, [](TViewInteraction& S) { S.Document().Scale(150, 150); },
                   "Scale 150% x 150%, Character 0x0C"},
        TLabelCase{"Scale100By25", 12, [](TViewInteraction& S) { S.Document().Scale(100, 25); },
                   "Scale 100% x 25%, Character 0x0C"},
        TLabelCase{"DragWithArrowKeys", 11,
                   [](TViewInteraction& S) {
                       // The press, both arrow keys and the release form one drag, so together
                       // they must leave a single entry and not one per key.
                       S.MouseDown(TPressTarget::OnMarker(1), TMouseButton::Left, {}, 0, 0);
                       S.KeyDown(TArrowKey::Left);
                       S.KeyDown(TArrowKey::Up);
                       S.MouseUp();
                   },
                   "Move Vertex, Character 0x0B"}),
    [](const ::testing::TestParamInfo<TLabelCase>& Info) { return std::string(Info.param.Name); });

// Two edits on two characters, with paging between them, then two undos and a redo. The position
// goes 1, 2, 1, 0, 1, while the list keeps both entries because the undone one can still be
// redone.
TEST(HistoryLabels, PagingUndoAndRedoMakeNoEntry) {
    TSessionBench b;
    b.Open(Table());
    b.Document.ShiftUp();
    b.Document.Next();
    b.Document.ShiftDown();
    b.Document.Undo();
    b.Document.Undo();
    b.Document.Redo();
    // Held as a reference to the session's own list, so the checks after the flip see the new
    // entry without fetching the list again.
    const auto& e = b.Document.History().Entries();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(HistoryEntryText(e[0]), "Shift Up, Character 0x00");
    EXPECT_EQ(HistoryEntryText(e[1]), "Shift Down, Character 0x01");
    EXPECT_EQ(b.Document.HistoryPosition(), 1);
    // An edit after undoing drops the entries that were undone.
    b.Document.FlipX();
    // At position 1 the flip keeps entry 0 and takes the place of entry 1, so the size stays 2. It
    // is labelled with character 1 because redoing the edit of character 0 did not page back to
    // it.
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(HistoryEntryText(e[1]), "Flip By X, Character 0x01");
    EXPECT_EQ(b.Document.HistoryPosition(), 2);
}

// 20 edits of several kinds, on two characters.
void TwentyEdits(TViewInteraction& S) {
    // Each of the 20 rounds must add exactly one entry, since the callers count on 20 entries and
    // position 20.
    S.Document().SetCurrentCharacter(12);
    for (int k = 0; k < 20; ++k) {
        switch (k % 5) {
            case 0:
                S.Document().ShiftUp();
                break;
            case 1:
                // k is 1, 6, 11 and 16 here, so vertices 1, 2, 3 and 0 are each moved once.
                S.Document().MoveVertex(k % 4, 3, 1);
                break;
            case 2:
                S.Document().FlipX();
                break;
            case 3:
                // k is 3, 8, 13 and 18 here, which puts colours 3, 0, 5 and 2 on edges 3, 0, 1 and
                // 2.
                S.Document().SetVolumeColor(0, k % 4, k % 8);
                break;
            case 4:
                // Paging makes no entry, so this round too counts as one edit. Going back
                // afterwards keeps the next rounds on character 12, whose vertices and edges they
                // name.
                S.Document().Next();
                S.Document().ShiftRight();
                S.Document().Previous();
                break;
        }
    }
}

class HistoryJumpTest : public ::testing::TestWithParam<int> {};

// Two sessions get the same 20 edits; one jumps, the other presses Undo or Redo step by step, and
// they are compared after each of three moves. For target 15 these are 5 undos, then 15 undos to
// the start, then 15 redos.
TEST_P(HistoryJumpTest, AJumpLeavesWhatAsManyUndoAndRedoPressesLeave) {
    const int target = GetParam();
    TSessionBench jump, press;
    for (TSessionBench* b : {&jump, &press}) {
        b->Open(Table());
        TwentyEdits(b->Interaction);
        ASSERT_EQ(b->Document.History().Entries().size(), 20u);
        ASSERT_EQ(b->Document.HistoryPosition(), 20);
    }
    // Captures by reference, so each call compares the sessions as they stand then. The table held
    // in memory is checked besides the bytes, because equal images do not show that it was brought
    // up to date by the jump.
    auto same = [&] {
        EXPECT_EQ(jump.Image(), press.Image());
        EXPECT_EQ(jump.Document.HistoryPosition(), press.Document.HistoryPosition());
        EXPECT_EQ(jump.HistoryCount(), press.HistoryCount());
        EXPECT_TRUE(jump.ImageReadsAsTable());
        EXPECT_TRUE(SameTable(jump.Document.Characters(), press.Document.Characters()));
    };
    // Back from the end.
    jump.Document.GoToHistoryPosition(target);
    // With target 20 this presses nothing, and the jump to the present position must change
    // nothing either.
    for (int k = 0; k < 20 - target; ++k)
        press.Document.Undo();
    same();
    // Down to the start, then forward again.
    jump.Document.GoToHistoryPosition(0);
    for (int k = 0; k < target; ++k)
        press.Document.Undo();
    same();
    // Nothing was saved since opening, so the start is the saved position and the image there is
    // unmodified.
    EXPECT_FALSE(jump.Document.IsModified());
    jump.Document.GoToHistoryPosition(target);
    for (int k = 0; k < target; ++k)
        press.Document.Redo();
    same();
    // Jumping back, unlike a new edit after it, must not drop entries.
    EXPECT_EQ(jump.Document.History().Entries().size(), 20u);
}

// Range leaves out its end, so this gives 0 to 20: the opened image, each position between, and
// the last edit.
INSTANTIATE_TEST_SUITE_P(Positions, HistoryJumpTest, ::testing::Range(0, 21),
                         [](const ::testing::TestParamInfo<int>& Info) {
                             return "Position" + std::to_string(Info.param);
                         });

TEST(HistoryJump, PositionsPastEitherEndAreClamped) {
    TSessionBench a, b;
    for (TSessionBench* x : {&a, &b}) {
        x->Open(Table());
        TwentyEdits(x->Interaction);
    }
    a.Document.GoToHistoryPosition(-5);
    EXPECT_EQ(a.Document.HistoryPosition(), 0);
    EXPECT_EQ(a.Image(), ImageOf(Table(), false));
    // -5 became 0 and 99 becomes 20. The second session never moves from its last edit and
    // supplies the image expected there.
    a.Document.GoToHistoryPosition(99);
    EXPECT_EQ(a.Document.HistoryPosition(), 20);
    EXPECT_EQ(a.Image(), b.Image());
}

// Ops: e = an edit that always changes bytes (Shift Up), u = Undo, r = Redo, s = save.
struct TSavedCase {
    // Position and Saved are the values after the last operation. Saved is -1 once the saved state
    // has left the history.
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
    // An empty string plays nothing and leaves the opened image. A letter without a case below is
    // passed over silently, so a mistyped one would not be reported.
    for (const char* op = c.Ops; *op; ++op) {
        switch (*op) {
            case 'e':
                b.Document.ShiftUp();
                break;
            case 'u':
                b.Document.Undo();
                break;
            case 'r':
                b.Document.Redo();
                break;
            case 's':
                b.Document.MarkSaved("saved.smc");
                break;
        }
    }
    EXPECT_EQ(b.Document.HistoryPosition(), c.Position);
    EXPECT_EQ(b.Document.History().SavedPosition(), c.Saved);
    // Shift Up changes the bytes at every step, so the image is unsaved exactly where the
    // position is not the saved one.
    EXPECT_EQ(b.Document.IsModified(), c.Position != c.Saved);
}

// In "eeesuue" the save is at 3, two undos lead to 1, and the new edit drops entries 2 and 3; the
// position becomes 2 and the saved state is gone, hence -1. In "eeuse" the save is at 1 and the
// edit drops only what lay behind it, so the mark stays. "eeuue" keeps mark 0 likewise, since the
// opened image precedes every entry.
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
    b.Document.ShiftUp();
    b.Document.MarkSaved("x.smc");
    // Before this second opening the history has one entry and its mark at 1; neither may survive.
    b.Open(Table());
    EXPECT_TRUE(b.Document.History().Entries().empty());
    EXPECT_EQ(b.Document.History().SavedPosition(), 0);
    EXPECT_EQ(b.Document.HistoryPosition(), 0);
}

TEST(HistoryLabels, ARestoreIsOneEntryThatOneUndoTakesBack) {
    TSessionBench edited, restored;
    edited.Open(Table());
    TwentyEdits(edited.Interaction);
    restored.Open(Table());
    // Lays the region of a session with twenty edits over a freshly opened one in a single step,
    // so one undo has to bring back the opened image.
    ASSERT_TRUE(restored.Document.RestoreRegion(edited.Document.CurrentRegion(), "Restore"));
    EXPECT_EQ(restored.Image(), edited.Image());
    EXPECT_TRUE(restored.ImageReadsAsTable());
    EXPECT_TRUE(restored.Document.IsModified());
    ASSERT_EQ(restored.Document.History().Entries().size(), 1u);
    // A restore concerns the whole region, so its text has no character number, unlike that of the
    // edits.
    EXPECT_EQ(HistoryEntryText(restored.Document.History().Entries()[0]), "Restore");
    restored.Document.Undo();
    EXPECT_EQ(restored.Image(), ImageOf(Table(), false));
    EXPECT_FALSE(restored.Document.IsModified());
    // A region of the wrong size changes nothing.
    std::vector<uint8_t> shorter = edited.Document.CurrentRegion();
    // One byte short is enough for a refusal. The image must then still be the opened one, which
    // the undo above brought back.
    shorter.pop_back();
    EXPECT_FALSE(restored.Document.RestoreRegion(shorter, "Restore"));
    EXPECT_EQ(restored.Image(), ImageOf(Table(), false));
}

}  // namespace
