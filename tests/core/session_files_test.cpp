// Opening images, paging, undo and redo, the modified state, and everything before an image.

#include <gtest/gtest.h>

#include "case_names.h"
#include "session_test_support.h"

namespace {

TEST(OpenImage, AcceptedImageShowsCharacterZeroWithAnEmptyHistory) {
    for (bool header : {false, true}) {
        TSessionBench b;
        const TCharacters table = LayOut({SquareWithSpare(), Triangle()}, header);
        EXPECT_TRUE(b.Session.OpenImage(ImageOf(table, header), "a.smc"));
        EXPECT_TRUE(b.Session.HasImage());
        EXPECT_EQ(b.Session.HasCopierHeader(), header);
        EXPECT_EQ(b.Session.RomFileName(), "a.smc");
        EXPECT_EQ(b.Session.CurrentCharacter(), 0);
        EXPECT_TRUE(SameTable(b.Session.Characters(), table));
        EXPECT_EQ(b.View.Log, (std::vector<std::string>{"show 0:written"}));
        EXPECT_EQ(
            b.Session.Markers(),
            (std::vector<TPoint32>{{118, 118}, {138, 118}, {138, 138}, {118, 138}, {128, 128}}));
        // Only the session's own call after opening: clearing the history notifies nothing.
        EXPECT_EQ(b.View.ButtonUpdates, 1);
        EXPECT_FALSE(b.Session.Rom().CanUndo());
        EXPECT_FALSE(b.Session.IsModified());
    }
}

TEST(OpenImage, ARefusedImageLeavesEverythingAsItWas) {
    TSessionBench b;
    b.Open(LayOut({SquareWithSpare(), Triangle()}, true), true);
    b.Session.NextClick();
    b.Session.btnFlipByXClick();
    const auto image = b.Image();
    const TCharacters table = b.Session.Characters();

    auto wrong = ImageOf(LayOut({Triangle()}, false), false);
    wrong[0x7FD5] = 0x21;
    auto shortImage = ImageOf(LayOut({Triangle()}, false), false);
    shortImage.resize(0x47000);
    b.View.Clear();
    EXPECT_FALSE(b.Session.OpenImage(wrong, "wrong.smc"));
    EXPECT_FALSE(b.Session.OpenImage(shortImage, "short.smc"));

    ASSERT_EQ(b.View.Messages.size(), 2u);
    EXPECT_EQ(b.View.Messages[0], WrongRomVersionMessage);
    EXPECT_EQ(b.View.Messages[1], TooShortMessage(false, 0x47000));
    EXPECT_EQ(b.View.Log, (std::vector<std::string>{"message", "message"}));
    EXPECT_EQ(b.Image(), image);
    EXPECT_TRUE(b.Session.HasCopierHeader());
    EXPECT_EQ(b.Session.RomFileName(), "test.smc");
    EXPECT_EQ(b.Session.CurrentCharacter(), 1);
    EXPECT_TRUE(SameTable(b.Session.Characters(), table));
    EXPECT_EQ(b.HistoryCount(), 1);
}

TEST(OpenImage, AnotherImageEmptiesTheHistoryAndShowsItsFirstCharacter) {
    TSessionBench b;
    b.Open(LayOut({SquareWithSpare()}, false));
    b.Session.NextClick();
    b.Session.btnShiftUpClick();
    ASSERT_TRUE(b.Session.Rom().CanUndo());
    const TCharacters other = LayOut({Triangle()}, true);
    EXPECT_TRUE(b.Session.OpenImage(ImageOf(other, true), "b.smc"));
    EXPECT_EQ(b.Session.CurrentCharacter(), 0);
    EXPECT_EQ(b.HistoryCount(), 0);
    EXPECT_TRUE(SameTable(b.Session.Characters(), other));
    EXPECT_EQ(b.Session.Markers().size(), 3u);
}

TEST(Paging, NextAndPreviousWrapAndRebuildTheMarkers) {
    TSessionBench b;
    b.Open(LayOut({SquareWithSpare(), Triangle()}, false));
    b.Session.PreviousClick();
    EXPECT_EQ(b.Session.CurrentCharacter(), 25);
    EXPECT_TRUE(b.Session.Markers().empty());
    b.Session.NextClick();
    b.Session.NextClick();
    EXPECT_EQ(b.Session.CurrentCharacter(), 1);
    EXPECT_EQ(b.Session.Markers(), (std::vector<TPoint32>{{128, 108}, {148, 148}, {108, 148}}));
    b.Session.SetCurrentCharacter(25);
    b.Session.NextClick();
    EXPECT_EQ(b.Session.CurrentCharacter(), 0);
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
    b.Session.Editor.LastMouseX = 10;
    b.Session.Editor.LastMouseY = 20;
    ASSERT_TRUE(b.Session.AddNewPolygon());
    const auto edited = b.Image();
    const TCharacters editedTable = b.Session.Characters();
    b.View.Clear();

    b.Session.tbUndoClick();
    EXPECT_EQ(b.Image(), opened);
    EXPECT_TRUE(SameTable(b.Session.Characters(), table));
    EXPECT_EQ(b.Session.Markers().size(), 5u);
    EXPECT_FALSE(b.Session.Rom().CanUndo());
    EXPECT_TRUE(b.Session.Rom().CanRedo());
    // The first Undo after an edit records the current image first (one notification), then
    // steps back (a second one).
    EXPECT_EQ(b.View.ButtonUpdates, 2);

    b.Session.tbRedoClick();
    EXPECT_EQ(b.Image(), edited);
    EXPECT_TRUE(SameTable(b.Session.Characters(), editedTable));
    EXPECT_EQ(b.Session.Markers().size(), 8u);
    EXPECT_EQ(b.View.Log, (std::vector<std::string>{"show 0:written", "show 0:written"}));
    EXPECT_EQ(b.View.ButtonUpdates, 3);  // Redo notifies once

    // At the end of the history they only re-read and re-show, and still notify once.
    b.View.Clear();
    b.Session.tbRedoClick();
    EXPECT_EQ(b.Image(), edited);
    EXPECT_EQ(b.View.Log, (std::vector<std::string>{"show 0:written"}));
    EXPECT_EQ(b.View.ButtonUpdates, 1);

    // The current image is recorded now, so this Undo only steps back: one notification.
    b.View.Clear();
    b.Session.tbUndoClick();
    EXPECT_EQ(b.Image(), opened);
    EXPECT_EQ(b.View.ButtonUpdates, 1);
}

TEST(UndoRedo, NotifyTheViewExactlyAsTheHistoryRulesSay) {
    TSessionBench b;
    b.Open(LayOut({SquareWithSpare(), Triangle()}, false));
    const auto opened = b.Image();
    // An edit records a snapshot: one notification each.
    EXPECT_TRUE(b.Session.btnFlipByXClick());
    EXPECT_TRUE(b.Session.btnShiftUpClick());
    EXPECT_EQ(b.View.ButtonUpdates, 2);
    EXPECT_EQ(b.HistoryCount(), 2);

    // Undo at the end of the history: record the current image, then step back.
    b.View.Clear();
    b.Session.tbUndoClick();
    EXPECT_EQ(b.View.ButtonUpdates, 2);
    EXPECT_EQ(b.HistoryCount(), 3);
    // Every further Undo, and every Undo with nothing left, notifies once.
    b.Session.tbUndoClick();
    EXPECT_EQ(b.View.ButtonUpdates, 3);
    EXPECT_EQ(b.Image(), opened);
    b.Session.tbUndoClick();
    EXPECT_EQ(b.View.ButtonUpdates, 4);
    EXPECT_EQ(b.Image(), opened);
    // Redo notifies once, also past the end.
    b.Session.tbRedoClick();
    b.Session.tbRedoClick();
    b.Session.tbRedoClick();
    EXPECT_EQ(b.View.ButtonUpdates, 7);
    EXPECT_EQ(b.HistoryCount(), 3);

    // A new edit drops the entries past the cursor and records one: one notification; the
    // Undo after it records the image again, two.
    b.Session.tbUndoClick();
    b.View.Clear();
    EXPECT_TRUE(b.Session.btnShiftDownClick());
    EXPECT_EQ(b.View.ButtonUpdates, 1);
    EXPECT_EQ(b.HistoryCount(), 2);
    b.Session.tbUndoClick();
    EXPECT_EQ(b.View.ButtonUpdates, 3);
}

TEST(Modified, FollowsTheRegionAgainstWhatWasOpenedOrSaved) {
    TSessionBench b;
    b.Open(LayOut({SquareWithSpare()}, false));
    EXPECT_FALSE(b.Session.IsModified());
    b.Session.btnShiftDownClick();
    EXPECT_TRUE(b.Session.IsModified());
    b.Session.tbUndoClick();
    EXPECT_FALSE(b.Session.IsModified());
    b.Session.tbRedoClick();
    b.Session.MarkSaved("saved.smc");
    EXPECT_FALSE(b.Session.IsModified());
    EXPECT_EQ(b.Session.RomFileName(), "saved.smc");
    b.Session.tbUndoClick();
    EXPECT_TRUE(b.Session.IsModified());
}

using TCommand = bool (TEditingSession::*)();

struct TCommandCase {
    const char* Name;  // the session's name for the command
    TCommand Command;
};

void PrintTo(const TCommandCase& c, std::ostream* os) {
    *os << c.Name;
}

class BeforeAnImageTest : public ::testing::TestWithParam<TCommandCase> {};

TEST_P(BeforeAnImageTest, ACommandChangesAndRecordsNothing) {
    TSessionBench b;
    b.Session.Editor.SelectedVertex = 0;
    EXPECT_TRUE((b.Session.*GetParam().Command)());
    EXPECT_EQ(b.Session.Rom().Size(), 0);
    EXPECT_EQ(b.HistoryCount(), 0);
    EXPECT_TRUE(b.View.Log.empty());
    EXPECT_TRUE(b.Session.Current().Points.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, BeforeAnImageTest,
    ::testing::Values(TCommandCase{"btnFlipByXClick", &TEditingSession::btnFlipByXClick},
                      TCommandCase{"btnFlipByYClick", &TEditingSession::btnFlipByYClick},
                      TCommandCase{"btnShiftUpClick", &TEditingSession::btnShiftUpClick},
                      TCommandCase{"btnShiftDownClick", &TEditingSession::btnShiftDownClick},
                      TCommandCase{"btnShiftLeftClick", &TEditingSession::btnShiftLeftClick},
                      TCommandCase{"btnShiftRightClick", &TEditingSession::btnShiftRightClick},
                      TCommandCase{"AddNewPointClick", &TEditingSession::AddNewPointClick},
                      TCommandCase{"AddNewPolygon", &TEditingSession::AddNewPolygon},
                      TCommandCase{"DeletePoint", &TEditingSession::DeletePoint},
                      TCommandCase{"Add3DVolume1Click", &TEditingSession::Add3DVolume1Click}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(BeforeAnImage, OtherCommandsAndPressesChangeNothing) {
    TSessionBench b;
    EXPECT_TRUE(b.Session.DeattachPolygon(0));
    EXPECT_TRUE(b.Session.VolumeColor11Click(1));
    EXPECT_TRUE(b.Session.SetEdgeVolumeFlag(0, 0, 1));
    EXPECT_TRUE(b.Session.SetEdgeVolumeColor(0, 0, 1));
    EXPECT_TRUE(b.Session.MoveVertex(0, 1, 1));
    EXPECT_TRUE(b.Session.MoveEdge(0, 0, 1, 1));
    EXPECT_EQ(b.Session.MouseDown(TPressTarget::View(), TMouseButton::Left, {}, 5, 5).Menu,
              TMenuKind::None);
    EXPECT_EQ(b.Session.MouseDown(TPressTarget::OnMarker(0), TMouseButton::Left, {}, 5, 5).Menu,
              TMenuKind::None);
    EXPECT_EQ(b.Session.MouseDown(TPressTarget::View(), TMouseButton::Right, {}, 5, 5).Menu,
              TMenuKind::EmptySpace);
    EXPECT_FALSE(b.Session.MouseUp());
    EXPECT_FALSE(b.Session.KeyDown(TArrowKey::Left));
    EXPECT_EQ(b.Session.Rom().Size(), 0);
    EXPECT_EQ(b.HistoryCount(), 0);
    EXPECT_TRUE(b.View.Log.empty());
}

TEST(BeforeAnImage, PagingShowsTheEmptyRecordsAndUndoOnlyReshows) {
    TSessionBench b;
    b.Session.NextClick();
    EXPECT_EQ(b.Session.CurrentCharacter(), 1);
    EXPECT_EQ(b.Session.Current().Address, 0);
    EXPECT_TRUE(b.Session.Markers().empty());
    b.Session.tbUndoClick();
    b.Session.tbRedoClick();
    EXPECT_EQ(b.View.Log, (std::vector<std::string>{"show 1", "show 1", "show 1"}));
    EXPECT_EQ(b.Session.Rom().Size(), 0);
}

}  // namespace
