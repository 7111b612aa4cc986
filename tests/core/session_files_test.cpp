// Opening images, paging, undo and redo, the modified state, and everything before an image.

#include <gtest/gtest.h>

#include "case_names.h"
#include "session_test_support.h"

namespace {

TEST(OpenImage, AcceptedImageShowsCharacterZeroWithAnEmptyHistory) {
    for (bool header : {false, true}) {
        TSessionBench b;
        const TCharacters table = LayOut({SquareWithSpare(), Triangle()}, header);
        EXPECT_TRUE(b.Document.OpenImage(ImageOf(table, header), "a.smc"));
        EXPECT_TRUE(b.Document.HasImage());
        EXPECT_EQ(b.Document.HasCopierHeader(), header);
        EXPECT_EQ(b.Document.RomFileName(), "a.smc");
        EXPECT_EQ(b.Document.CurrentCharacter(), 0);
        EXPECT_TRUE(SameTable(b.Document.Characters(), table));
        EXPECT_EQ(b.View.Log, (std::vector<std::string>{"show 0:written"}));
        // Markers are the vertex coordinates moved by 128: the square's corners at plus and minus
        // 10 become 118 and 138, and the spare vertex at 0, 0 becomes 128, 128.
        EXPECT_EQ(
            b.Interaction.Markers(),
            (std::vector<TPoint32>{{118, 118}, {138, 118}, {138, 138}, {118, 138}, {128, 128}}));
        // Only the session's own call after opening: clearing the history notifies nothing.
        EXPECT_EQ(b.View.ButtonUpdates, 1);
        EXPECT_FALSE(b.Document.Rom().CanUndo());
        EXPECT_FALSE(b.Document.IsModified());
    }
}

// Puts the session in a state that differs from a fresh one in each respect checked later:
// character 1 is current, one edit is in the history and the image has a copier header. A refusal
// that reset part of it would show.
TEST(OpenImage, ARefusedImageLeavesEverythingAsItWas) {
    TSessionBench b;
    b.Open(LayOut({SquareWithSpare(), Triangle()}, true), true);
    b.Document.Next();
    b.Document.FlipX();
    const auto image = b.Image();
    const TCharacters table = b.Document.Characters();

    auto wrong = ImageOf(LayOut({Triangle()}, false), false);
    // One changed byte in an otherwise valid image, so the refusal can come from nothing else.
    wrong[0x7FD5] = 0x21;
    auto shortImage = ImageOf(LayOut({Triangle()}, false), false);
    // Cuts the image off before the pointer table, so there is no table to read.
    shortImage.resize(0x47000);
    b.View.Clear();
    EXPECT_FALSE(b.Document.OpenImage(wrong, "wrong.smc"));
    EXPECT_FALSE(b.Document.OpenImage(shortImage, "short.smc"));

    ASSERT_EQ(b.View.Messages.size(), 2u);
    EXPECT_EQ(b.View.Messages[0], WrongRomVersionMessage);
    EXPECT_EQ(b.View.Messages[1], TooShortMessage(false, 0x47000));
    // Two messages and no show entry: a refused image does not make the view redraw.
    EXPECT_EQ(b.View.Log, (std::vector<std::string>{"message", "message"}));
    EXPECT_EQ(b.Image(), image);
    EXPECT_TRUE(b.Document.HasCopierHeader());
    EXPECT_EQ(b.Document.RomFileName(), "test.smc");
    EXPECT_EQ(b.Document.CurrentCharacter(), 1);
    EXPECT_TRUE(SameTable(b.Document.Characters(), table));
    EXPECT_EQ(b.HistoryCount(), 1);
}

TEST(OpenImage, AnotherImageEmptiesTheHistoryAndShowsItsFirstCharacter) {
    TSessionBench b;
    b.Open(LayOut({SquareWithSpare()}, false));
    // Moves off character 0 first; otherwise the check that opening returns to character 0 would
    // pass without any reset. The shift then records an entry on a character that has no vertices.
    b.Document.Next();
    b.Document.ShiftUp();
    ASSERT_TRUE(b.Document.Rom().CanUndo());
    const TCharacters other = LayOut({Triangle()}, true);
    EXPECT_TRUE(b.Document.OpenImage(ImageOf(other, true), "b.smc"));
    EXPECT_EQ(b.Document.CurrentCharacter(), 0);
    EXPECT_EQ(b.HistoryCount(), 0);
    EXPECT_TRUE(SameTable(b.Document.Characters(), other));
    EXPECT_EQ(b.Interaction.Markers().size(), 3u);
}

TEST(Paging, NextAndPreviousWrapAndRebuildTheMarkers) {
    TSessionBench b;
    b.Open(LayOut({SquareWithSpare(), Triangle()}, false));
    // One step back from character 0 wraps to 25, which LayOut was given no figure for, so its
    // marker list is empty. The two steps forward then go 25, 0, 1.
    b.Document.Previous();
    EXPECT_EQ(b.Document.CurrentCharacter(), 25);
    EXPECT_TRUE(b.Interaction.Markers().empty());
    b.Document.Next();
    b.Document.Next();
    EXPECT_EQ(b.Document.CurrentCharacter(), 1);
    EXPECT_EQ(b.Interaction.Markers(), (std::vector<TPoint32>{{128, 108}, {148, 148}, {108, 148}}));
    b.Document.SetCurrentCharacter(25);
    b.Document.Next();
    EXPECT_EQ(b.Document.CurrentCharacter(), 0);
    EXPECT_EQ(b.View.Log,
              (std::vector<std::string>{"show 25:written", "show 0:written", "show 1:written",
                                        "show 25:written", "show 0:written"}));
    EXPECT_EQ(b.HistoryCount(), 0);
}

TEST(History, UndoAndRedoReadTheTableBackAndReshow) {
    TSessionBench b;
    const TCharacters table = LayOut({SquareWithSpare(), Triangle()}, false);
    b.Open(table);
    const auto opened = b.Image();
    // The new polygon is placed at the last mouse position, which a press would normally have set.
    // It brings three vertices of its own, taking the markers from five to eight.
    b.Interaction.Editor.LastMouseX = 10;
    b.Interaction.Editor.LastMouseY = 20;
    ASSERT_TRUE(b.Interaction.AddPolygonAtPress());
    const auto edited = b.Image();
    const TCharacters editedTable = b.Document.Characters();
    // Clear resets the notification count along with the log, so the counts below start from zero.
    b.View.Clear();

    b.Document.Undo();
    EXPECT_EQ(b.Image(), opened);
    EXPECT_TRUE(SameTable(b.Document.Characters(), table));
    EXPECT_EQ(b.Interaction.Markers().size(), 5u);
    EXPECT_FALSE(b.Document.Rom().CanUndo());
    EXPECT_TRUE(b.Document.Rom().CanRedo());
    // The first Undo after an edit records the current image first (one notification), then
    // steps back (a second one).
    EXPECT_EQ(b.View.ButtonUpdates, 2);

    b.Document.Redo();
    EXPECT_EQ(b.Image(), edited);
    EXPECT_TRUE(SameTable(b.Document.Characters(), editedTable));
    EXPECT_EQ(b.Interaction.Markers().size(), 8u);
    EXPECT_EQ(b.View.Log, (std::vector<std::string>{"show 0:written", "show 0:written"}));
    EXPECT_EQ(b.View.ButtonUpdates, 3);  // Redo notifies once

    // At the end of the history they only re-read and re-show, and still notify once.
    b.View.Clear();
    b.Document.Redo();
    EXPECT_EQ(b.Image(), edited);
    EXPECT_EQ(b.View.Log, (std::vector<std::string>{"show 0:written"}));
    EXPECT_EQ(b.View.ButtonUpdates, 1);

    // The current image is recorded now, so this Undo only steps back: one notification.
    b.View.Clear();
    b.Document.Undo();
    EXPECT_EQ(b.Image(), opened);
    EXPECT_EQ(b.View.ButtonUpdates, 1);
}

// A snapshot holds the image as it was before an edit, so the edited image enters the history only
// when the first Undo records it. Two edits make two entries, and that Undo makes a third, which
// is what Redo later returns to.
TEST(UndoRedo, NotifyTheViewExactlyAsTheHistoryRulesSay) {
    TSessionBench b;
    b.Open(LayOut({SquareWithSpare(), Triangle()}, false));
    const auto opened = b.Image();
    // An edit records a snapshot: one notification each.
    EXPECT_TRUE(b.Document.FlipX());
    EXPECT_TRUE(b.Document.ShiftUp());
    EXPECT_EQ(b.View.ButtonUpdates, 2);
    EXPECT_EQ(b.HistoryCount(), 2);

    // Undo at the end of the history: record the current image, then step back.
    b.View.Clear();
    b.Document.Undo();
    EXPECT_EQ(b.View.ButtonUpdates, 2);
    EXPECT_EQ(b.HistoryCount(), 3);
    // Every further Undo, and every Undo with nothing left, notifies once.
    b.Document.Undo();
    EXPECT_EQ(b.View.ButtonUpdates, 3);
    EXPECT_EQ(b.Image(), opened);
    b.Document.Undo();
    EXPECT_EQ(b.View.ButtonUpdates, 4);
    EXPECT_EQ(b.Image(), opened);
    // Redo notifies once, also past the end.
    b.Document.Redo();
    b.Document.Redo();
    b.Document.Redo();
    EXPECT_EQ(b.View.ButtonUpdates, 7);
    EXPECT_EQ(b.HistoryCount(), 3);

    // A new edit drops the entries past the cursor and records one: one notification; the
    // Undo after it records the image again, two.
    b.Document.Undo();
    b.View.Clear();
    EXPECT_TRUE(b.Document.ShiftDown());
    EXPECT_EQ(b.View.ButtonUpdates, 1);
    // The Undo left the cursor at entry 1 of three. The edit drops entries 1 and 2 and records the
    // image before it as the new entry 1, leaving two.
    EXPECT_EQ(b.HistoryCount(), 2);
    b.Document.Undo();
    EXPECT_EQ(b.View.ButtonUpdates, 3);
}

// The modified state is a comparison of contents, not a count of edits, so undoing back to the
// opened bytes clears it.
TEST(Modified, FollowsTheRegionAgainstWhatWasOpenedOrSaved) {
    TSessionBench b;
    b.Open(LayOut({SquareWithSpare()}, false));
    EXPECT_FALSE(b.Document.IsModified());
    b.Document.ShiftDown();
    EXPECT_TRUE(b.Document.IsModified());
    b.Document.Undo();
    EXPECT_FALSE(b.Document.IsModified());
    b.Document.Redo();
    // Saving makes the edited image the new reference. The Undo below returns to the opened bytes,
    // and the document now counts as modified because they differ from what was saved.
    b.Document.MarkSaved("saved.smc");
    EXPECT_FALSE(b.Document.IsModified());
    EXPECT_EQ(b.Document.RomFileName(), "saved.smc");
    b.Document.Undo();
    EXPECT_TRUE(b.Document.IsModified());
}

using TCommand = bool (*)(TViewInteraction&);

struct TCommandCase {
    // Also becomes the suffix of the test name, so it has to be unique in the list and made of
    // letters, digits and underscores.
    const char* Name;  // the session's name for the command
    TCommand Command;
};

// Without this, googletest would print the raw bytes of the struct, pointers included, in the
// test's parameter text.
void PrintTo(const TCommandCase& c, std::ostream* os) {
    *os << c.Name;
}

class BeforeAnImageTest : public ::testing::TestWithParam<TCommandCase> {};

TEST_P(BeforeAnImageTest, ACommandChangesAndRecordsNothing) {
    TSessionBench b;
    // Selects a vertex number although there are no vertices, so the commands that work on the
    // selection are tried with a stale index and not just with no selection.
    b.Interaction.Editor.SelectedVertex = 0;
    // The commands return true although nothing happens: with no image, doing nothing is not
    // reported as a refusal.
    EXPECT_TRUE(GetParam().Command(b.Interaction));
    EXPECT_EQ(b.Document.Rom().Size(), 0);
    EXPECT_EQ(b.HistoryCount(), 0);
    EXPECT_TRUE(b.View.Log.empty());
    EXPECT_TRUE(b.Document.Current().Points.empty());
}

// Lambdas without captures convert to the plain function pointer in TCommandCase. Some commands go
// straight to the document, while those that need a press position or a selection go through the
// interaction.
INSTANTIATE_TEST_SUITE_P(
    Commands, BeforeAnImageTest,
    ::testing::Values(
        TCommandCase{"btnFlipByXClick", [](TViewInteraction& S) { return S.Document().FlipX(); }},
        TCommandCase{"btnFlipByYClick", [](TViewInteraction& S) { return S.Document().FlipY(); }},
        TCommandCase{"btnShiftUpClick", [](TViewInteraction& S) { return S.Document().ShiftUp(); }},
        TCommandCase{"btnShiftDownClick",
                     [](TViewInteraction& S) { return S.Document().ShiftDown(); }},
        TCommandCase{"btnShiftLeftClick",
                     [](TViewInteraction& S) { return S.Document().ShiftLeft(); }},
        TCommandCase{"btnShiftRightClick",
                     [](TViewInteraction& S) { return S.Document().ShiftRight(); }},
        TCommandCase{"AddNewPointClick", [](TViewInteraction& S) { return S.AddPointAtPress(); }},
        TCommandCase{"AddNewPolygon", [](TViewInteraction& S) { return S.AddPolygonAtPress(); }},
        TCommandCase{"DeletePoint", [](TViewInteraction& S) { return S.DeleteSelectedVertex(); }},
        TCommandCase{"Add3DVolume1Click", [](TViewInteraction& S) { return S.ToggleVolume(); }}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(BeforeAnImage, OtherCommandsAndPressesChangeNothing) {
    TSessionBench b;
    EXPECT_TRUE(b.Interaction.DetachSelectedVertex(0));
    EXPECT_TRUE(b.Interaction.ToggleVolumeColor(1));
    EXPECT_TRUE(b.Document.SetVolumeFlag(0, 0, 1));
    EXPECT_TRUE(b.Document.SetVolumeColor(0, 0, 1));
    EXPECT_TRUE(b.Document.MoveVertex(0, 1, 1));
    EXPECT_TRUE(b.Document.MoveEdge(0, 0, 1, 1));
    // The same position is pressed three ways. Left presses open no menu, even on marker 0, which
    // does not exist; a right press on the view still offers the empty space menu.
    EXPECT_EQ(b.Interaction.MouseDown(TPressTarget::View(), TMouseButton::Left, {}, 5, 5).Menu,
              TMenuKind::None);
    EXPECT_EQ(b.Interaction.MouseDown(TPressTarget::OnMarker(0), TMouseButton::Left, {}, 5, 5).Menu,
              TMenuKind::None);
    EXPECT_EQ(b.Interaction.MouseDown(TPressTarget::View(), TMouseButton::Right, {}, 5, 5).Menu,
              TMenuKind::EmptySpace);
    // False after the presses above, so none of them started a drag that would have to be finished
    // here.
    EXPECT_FALSE(b.Interaction.MouseUp());
    EXPECT_FALSE(b.Interaction.KeyDown(TArrowKey::Left));
    EXPECT_EQ(b.Document.Rom().Size(), 0);
    EXPECT_EQ(b.HistoryCount(), 0);
    EXPECT_TRUE(b.View.Log.empty());
}

TEST(BeforeAnImage, PagingShowsTheEmptyRecordsAndUndoOnlyReshows) {
    TSessionBench b;
    b.Document.Next();
    EXPECT_EQ(b.Document.CurrentCharacter(), 1);
    EXPECT_EQ(b.Document.Current().Address, 0);
    EXPECT_TRUE(b.Interaction.Markers().empty());
    b.Document.Undo();
    b.Document.Redo();
    // One show each for Next, Undo and Redo. The entries lack the ":written" suffix that they
    // carry once an image is open.
    EXPECT_EQ(b.View.Log, (std::vector<std::string>{"show 1", "show 1", "show 1"}));
    EXPECT_EQ(b.Document.Rom().Size(), 0);
}

}  // namespace
