// The History tool window: opened from the More menu, listing "Opened NAME" and every entry,
// following edits, undo, redo, open and save, and jumping by a click as Ctrl+U and Ctrl+R do.

#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "app/character_view.h"
#include "app/history_window.h"
#include "app/status_panels.h"
#include "app/tool_bar.h"
#include "app_test_support.h"
#include "model/view_interaction.h"

namespace {

// These tests drive real editor windows with button clicks and keys, then read the history list
// back and compare it with the document behind it. Rows and their current and saved marks are
// taken from the list items alone, so a test sees just what the window shows. A window is opened
// on a file first, the history is shown, and edits follow. Checks that follow an action mostly use
// QTRY_COMPARE, which keeps the event loop running while it retries, so the list may refresh a
// little after the edit.
TCharacters Table() {
    return MakeTable({MakeCharacter({{-30, -30}, {30, -30}, {30, 30}, {-30, 30}},
                                    {MakePolygon({0, 1, 2, 3}, {0x11, 0x11, 0x11, 0x11})})});
}

// Takes the texts from top to bottom, including the "  (saved)" ending of a marked row. An empty
// list gives an empty result.
QStringList Rows(const THistoryWindow& W) {
    QStringList rows;
    for (int k = 0; k < W.List()->count(); ++k)
        rows << W.List()->item(k)->text();
    return rows;
}

// Reads on after the first match so that a second mark shows up as -2; no mark gives -1. Row 0 is
// the opened file, so the row number equals the history position.
int CurrentRow(const THistoryWindow& W) {
    int found = -1;
    for (int k = 0; k < W.List()->count(); ++k)
        if (W.List()->item(k)->data(THistoryWindow::CurrentRole).toBool()) {
            if (found >= 0)
                return -2;  // two rows marked
            found = k;
        }
    return found;
}

// Gives the first row carrying the saved role, or -1 when the saved state is no longer in the
// list.
int SavedRow(const THistoryWindow& W) {
    for (int k = 0; k < W.List()->count(); ++k)
        if (W.List()->item(k)->data(THistoryWindow::SavedRole).toBool())
            return k;
    return -1;
}

void ClickRow(THistoryWindow& W, int Row) {
    QListWidget* list = W.List();
    // visualItemRect gives viewport coordinates, so a row scrolled out of sight would put the
    // click outside the viewport. Twenty-one rows may not fit at once.
    list->scrollToItem(list->item(Row));
    // The viewport, not the list itself, receives the mouse events of a scrolling view.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(Row)).center());
}

// 20 edits by the window's own buttons, on two characters.
void TwentyEdits(TForm1& Form) {
    // Neighbouring edits always come from different buttons, and k % 5 uses each button four times
    // in 20 edits.
    QPushButton* buttons[] = {btnShiftUp(Form), btnFlipByX(Form), btnShiftRight(Form),
                              btnFlipByY(Form), btnShiftLeft(Form)};
    for (int k = 0; k < 20; ++k) {
        // Edits 0 to 9 go to the first character and 10 to 19 to the second. Paging adds no
        // history entry, so the list ends with 20 edits plus the opening row.
        if (k == 10)
            QTest::mouseClick(Next(Form), Qt::LeftButton);
        QTest::mouseClick(buttons[k % 5], Qt::LeftButton);
    }
}

}  // namespace

class HistoryWindowTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir FDir;
    QString Path(const char* Name) const { return FDir.filePath(QString::fromLatin1(Name)); }

private slots:
    void TheMoreMenuOpensIt() {
        TWindow w = ShowWindow();
        QVERIFY(MoreMenu(*w.Form)->actions().contains(actHistory(*w.Form)));
        QCOMPARE(actHistory(*w.Form)->text(), QStringLiteral("History"));
        actHistory(*w.Form)->trigger();
        // The lookup runs after the trigger and by object name, so it also shows that the window
        // belongs to the form.
        auto* history = w.Form->findChild<THistoryWindow*>(QStringLiteral("HistoryWindow"));
        QVERIFY(history);
        QVERIFY(history->isVisible());
        QVERIFY(history->windowFlags() & Qt::Tool);
        // A modal window would block input to the editor, and the list has to follow edits made
        // while it is open.
        QVERIFY(!history->isModal());
        QCOMPARE(history->windowTitle(), QStringLiteral("History"));
        // Nothing open: nothing listed.
        QCOMPARE(history->List()->count(), 0);
    }

    void ItFollowsEditsUndoRedoSaveAndOpen() {
        TWindow w = OpenWindowWith(Path("follow.smc"), Table());
        THistoryWindow* h = w.Form->Features().History->Show();
        // A freshly opened file is both the saved state and the current one, so row 0 carries both
        // marks.
        QCOMPARE(Rows(*h), QStringList{QStringLiteral("Opened follow.smc  (saved)")});
        QCOMPARE(CurrentRow(*h), 0);

        QTest::mouseClick(btnShiftUp(*w.Form), Qt::LeftButton);
        // Paging leaves no row of its own; it shows only in the character number of the next edit,
        // 0x01.
        QTest::mouseClick(Next(*w.Form), Qt::LeftButton);
        QTest::mouseClick(btnFlipByX(*w.Form), Qt::LeftButton);
        const QStringList three = {QStringLiteral("Opened follow.smc  (saved)"),
                                   QStringLiteral("Shift Up, Character 0x00"),
                                   QStringLiteral("Flip By X, Character 0x01")};
        QTRY_COMPARE(Rows(*h), three);
        QCOMPARE(CurrentRow(*h), 2);

        QTest::keyClick(w.Form.get(), Qt::Key_U, Qt::ControlModifier);
        QTRY_COMPARE(CurrentRow(*h), 1);
        QCOMPARE(Rows(*h), three);  // undone entries stay listed until a new edit
        QTest::keyClick(w.Form.get(), Qt::Key_R, Qt::ControlModifier);
        QTRY_COMPARE(CurrentRow(*h), 2);

        // Save marks the entry; an undo moves the position, not the mark.
        QTest::keyClick(w.Form.get(), Qt::Key_S, Qt::ControlModifier);
        QTRY_COMPARE(SavedRow(*h), 2);
        // The ending moves with the mark: row 2 gains it and row 0 loses it.
        QCOMPARE(h->List()->item(2)->text(), QStringLiteral("Flip By X, Character 0x01  (saved)"));
        QCOMPARE(h->List()->item(0)->text(), QStringLiteral("Opened follow.smc"));
        QTest::keyClick(w.Form.get(), Qt::Key_U, Qt::ControlModifier);
        QTRY_COMPARE(CurrentRow(*h), 1);
        QCOMPARE(SavedRow(*h), 2);
        // A new edit there drops the saved entry, and with it the mark.
        QTest::mouseClick(btnShiftDown(*w.Form), Qt::LeftButton);
        QTRY_COMPARE(Rows(*h), (QStringList{QStringLiteral("Opened follow.smc"),
                                            QStringLiteral("Shift Up, Character 0x00"),
                                            QStringLiteral("Shift Down, Character 0x01")}));
        // The new edit also sits in row 2, so a mark kept by row number alone would wrongly give 2
        // here.
        QCOMPARE(SavedRow(*h), -1);

        // Opening another file starts over.
        WriteBytes(Path("other.smc"), ImageWith(Table()));
        // The document is modified, so opening asks about saving first. Both answers are queued
        // before Ctrl+O because the dialogs need them while the key is handled.
        w.Dialogs->SaveChoices.push_back(TUserDialogs::TSaveChoice::Discard);
        w.Dialogs->OpenAnswers.push_back(Path("other.smc"));
        QTest::keyClick(w.Form.get(), Qt::Key_O, Qt::ControlModifier);
        QTRY_COMPARE(Rows(*h), QStringList{QStringLiteral("Opened other.smc  (saved)")});
        QCOMPARE(CurrentRow(*h), 0);
    }

    // Each data row is a list of rows to click in turn, starting from position 20. They cover
    // jumps over the whole history, single steps in both directions, and mixed distances.
    void AClickJumpsAsUndoAndRedoPressesDo_data() {
        QTest::addColumn<QList<int>>("Rows");
        QTest::newRow("down to the start and back") << QList<int>{0, 20};
        QTest::newRow("every position downwards")
            << QList<int>{19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
        QTest::newRow("every position upwards from the start")
            << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
        // The repeated 13 clicks the row that is already current: no undo or redo is needed, and
        // nothing may change.
        QTest::newRow("back and forth") << QList<int>{7, 13, 13, 2, 20, 11, 0, 5, 19};
    }

    // Two windows get the same table and the same 20 edits. One is moved by clicks in the list,
    // the other by single key presses, and after every click both must agree.
    void AClickJumpsAsUndoAndRedoPressesDo() {
        QFETCH(QList<int>, Rows);
        TWindow clicked = OpenWindowWith(Path("jump.smc"), Table());
        TWindow pressed = OpenWindowWith(Path("press.smc"), Table());
        TwentyEdits(*clicked.Form);
        TwentyEdits(*pressed.Form);
        QCOMPARE(clicked.Form->Core().Rom().Bytes(), pressed.Form->Core().Rom().Bytes());
        THistoryWindow* h = clicked.Form->Features().History->Show();
        QCOMPARE(h->List()->count(), 21);
        // Tracks the position of the window driven by keys, which starts after its last edit.
        int at = 20;
        for (int row : Rows) {
            ClickRow(*h, row);
            // The shortcuts answer only in the active window, and the click may have activated
            // another one.
            pressed.Form->activateWindow();
            // At most one of the two loops runs: going from 20 to 7 takes 13 presses of Ctrl+U,
            // and going from 7 to 13 takes six of Ctrl+R.
            for (; at > row; --at)
                QTest::keyClick(pressed.Form.get(), Qt::Key_U, Qt::ControlModifier);
            for (; at < row; ++at)
                QTest::keyClick(pressed.Form.get(), Qt::Key_R, Qt::ControlModifier);
            const TViewInteraction& a = clicked.Form->Interaction();
            const TViewInteraction& b = pressed.Form->Interaction();
            QCOMPARE(a.Document().HistoryPosition(), row);
            QCOMPARE(b.Document().HistoryPosition(), row);
            QCOMPARE(a.Document().Rom().Bytes(), b.Document().Rom().Bytes());
            // A jump must leave as many entries in the undo list as the presses do, not just the
            // same bytes.
            QCOMPARE(a.Document().Rom().UndoList().Count(), b.Document().Rom().UndoList().Count());
            // The window shows what the presses show.
            QCOMPARE(stat2(*clicked.Form)->Text(0), stat2(*pressed.Form)->Text(0));
            QCOMPARE(img1(*clicked.Form)->Layer(), img1(*pressed.Form)->Layer());
            // Nothing is left to undo at position 0, and nothing to redo at 20.
            QCOMPARE(tlb1(*clicked.Form)->tbUndo->isEnabled(), row > 0);
            QCOMPARE(tlb1(*clicked.Form)->tbRedo->isEnabled(), row < 20);
            QTRY_COMPARE(CurrentRow(*h), row);
        }
        // Back at the opening row the image must match the opened one byte for byte and count as
        // unmodified.
        ClickRow(*h, 0);
        QCOMPARE(clicked.Form->Core().Rom().Bytes(), ImageWith(Table()));
        QVERIFY(!clicked.Form->Core().IsModified());
    }

    // A record made longer, a click on "Opened NAME", Shift+Up and Ctrl+S: the file is the
    // opened image with Shift Up, as polychar edit makes it (a stale layout after the jump
    // used to move the other 25 characters by the old length).
    void AJumpThenAnEditSavesTheBytesOfTheEditAlone() {
        const QString image = Path("jump.smc");
        TWindow w = OpenWindowWith(image, Table());
        // The expected bytes must be made before Ctrl+S, which overwrites the same image.
        const std::vector<uint8_t> expected =
            PolycharEdit(image, QStringLiteral("shift-up\n"), Path("jump-expected.smc"));
        QVERIFY(!expected.empty());
        TViewInteraction& s = w.Form->Interaction();
        const int32_t sizeBefore = s.Document().Current().Size();
        // Sets the press position directly, in place of a right press in the view.
        s.Editor.LastMouseX = 100;
        s.Editor.LastMouseY = 90;
        QVERIFY(s.AddPolygonAtPress());
        // Without growth the later characters would not have to move, and the test would prove
        // nothing about the layout.
        QVERIFY(s.Document().Current().Size() > sizeBefore);
        THistoryWindow* h = w.Form->Features().History->Show();
        QTRY_COMPARE(h->List()->count(), 2);
        ClickRow(*h, 0);
        QTRY_COMPARE(s.Document().HistoryPosition(), 0);
        w.Form->activateWindow();
        // Ctrl+S and Shift+Up reach the form only once it is active again after the click in the
        // history window.
        QVERIFY(QTest::qWaitForWindowActive(w.Form.get()));
        QTest::keyClick(w.Form.get(), Qt::Key_Up, Qt::ShiftModifier);
        QTest::keyClick(w.Form.get(), Qt::Key_S, Qt::ControlModifier);
        // Confirms that the save took place before the file is read back.
        QVERIFY(!s.Document().IsModified());
        QCOMPARE(ReadBytes(image), expected);
    }
};

QTEST_MAIN(HistoryWindowTest)
#include "history_window_test.moc"
