// The window as a desktop program: the caption naming the file and its unsaved edits, the file
// the "Save changes?" question names, recent files, dropped files, where the file dialogs
// start, the tool buttons' tooltips against their shortcuts, the usual undo and redo keys and
// the "Keyboard Shortcuts" table.

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QtTest>

#include "app/shortcuts_dialog.h"
#include "app/tool_bar.h"
#include "app/vertex_marker.h"
#include "app_test_support.h"
#include "model/character_document.h"
#include "pointer_test_support.h"

namespace {
using TChoice = TUserDialogs::TSaveChoice;
// The whole caption while no file is open. With one open, " - " and the file's name follow, then a
// star while there are unsaved edits.
const QString Title = QStringLiteral("Brontel Polygonal Character Editor");

TCharacter Triangle() {
    return MakeCharacter({{-60, -40}, {60, -40}, {0, 60}}, {MakePolygon({0, 1, 2})});
}

// Writes a valid image at Folder/Name and gives its path.
QString WriteImage(const QTemporaryDir& Folder, const QString& Name) {
    const QString path = Folder.filePath(Name);
    // Stops the whole run, since QVERIFY can't be used in a function that returns a value and no
    // test could go on without its image.
    if (!WriteBytes(path, ImageWith(MakeTable({Triangle()}))))
        qFatal("cannot write the test image");
    return path;
}

// Drags a vertex by (5, 5): one edit.
void EditOnce(TForm1& Form) {
    TPointer pointer(&Form);
    pointer.Press(Form.Markers()[0], QPoint(0, 0));
    pointer.Move(Form.Markers()[0], QPoint(5, 5));
    pointer.Release();
}

// A drag of Data entering the window and dropped on it; whether the window took it.
bool Drop(TForm1& Form, QMimeData& Data) {
    const QPoint at(150, 150);
    // Qt delivers a drop only to a window that accepted the drag entering it, so this event comes
    // first and a refusal ends the matter.
    QDragEnterEvent enter(at, Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Form, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Form, &drop);
    // The window must take the drop itself too, not just the drag.
    return drop.isAccepted();
}

// Clicks the "More" tool button and walks Path through its menu and submenus by the keyboard.
bool ChooseFromMore(TForm1& Form, const QStringList& Path) {
    return ChooseFromButtonMenu(Form, tlb1(Form)->tbMore, Path);
}

// The texts of a menu's items in order, with a separator given as "-", so that a whole menu
// compares in one line.
QStringList ActionTexts(const QMenu* Menu) {
    QStringList texts;
    for (const QAction* action : Menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}
}  // namespace

// Recent files and the last folder live in the settings and so outlast a window. Some tests open a
// second window to check just that, and the others count on starting with none.
class TDesktopWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Cleared before each test and after it, so no test sees another's recent files and none are
    // left behind.
    void init() { ClearSettings(); }
    void cleanup() { ClearSettings(); }

    void captionNamesTheFileAndItsUnsavedEdits() {
        QTemporaryDir dir;
        TWindow window = ShowWindow();
        TForm1& form = *window.Form;
        QCOMPARE(form.windowTitle(), Title);
        const QString path = WriteImage(dir, QStringLiteral("first.smc"));
        QVERIFY(form.OpenFile(path));
        QCOMPARE(form.windowTitle(), Title + QStringLiteral(" - first.smc"));
        EditOnce(form);
        // Polled, because the star may be set from the event loop, after the edit itself has
        // returned.
        QTRY_COMPARE(form.windowTitle(), Title + QStringLiteral(" - first.smc*"));
        // Undone to what was opened: the same test as "Save changes?".
        TPointer(&form).Key(Qt::Key_U, Qt::ControlModifier);
        // Undo brings back the opened bytes, so the image counts as unmodified although there is
        // still an edit to redo.
        QVERIFY(!form.Core().IsModified());
        QTRY_COMPARE(form.windowTitle(), Title + QStringLiteral(" - first.smc"));
        TPointer(&form).Key(Qt::Key_R, Qt::ControlModifier);
        QTRY_COMPARE(form.windowTitle(), Title + QStringLiteral(" - first.smc*"));
        TPointer(&form).Key(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(form.windowTitle(), Title + QStringLiteral(" - first.smc"));
        // Saved under another name: the caption follows.
        window.Dialogs->SaveAnswers.push_back(dir.filePath(QStringLiteral("second.smc")));
        // The answer has to be queued before the key is pressed, because the save dialog asks for
        // it at once.
        TPointer(&form).Key(Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(form.windowTitle(), Title + QStringLiteral(" - second.smc"));
    }

    void refusedFileLeavesTheCaption() {
        QTemporaryDir dir;
        TWindow window = ShowWindow();
        TForm1& form = *window.Form;
        const QString junk = dir.filePath(QStringLiteral("junk.smc"));
        // A thousand equal bytes form no valid image, so opening them must fail.
        QVERIFY(WriteBytes(junk, std::vector<uint8_t>(1000, 0x55)));
        QVERIFY(!form.OpenFile(junk));
        QCOMPARE(form.windowTitle(), Title);
        // A file enters the recent list only once it has been opened.
        QVERIFY(form.Features().Recent->Files().isEmpty());
    }

    void saveChangesQuestionNamesTheFile() {
        QTemporaryDir dir;
        TWindow window = ShowWindow();
        TForm1& form = *window.Form;
        const QString path = WriteImage(dir, QStringLiteral("asked.smc"));
        QVERIFY(form.OpenFile(path));
        EditOnce(form);
        // Queued before the key, since the question comes up while the key press is still being
        // handled.
        window.Dialogs->SaveChoices.push_back(TChoice::Cancel);
        TPointer(&form).Key(Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(window.Dialogs->SaveQuestions, 1);
        // The question gets the full path, not just the file name the caption shows.
        QCOMPARE(window.Dialogs->SaveQuestionFiles, QStringList{path});
        // Cancel ends the command before the open dialog appears.
        QCOMPARE(window.Dialogs->OpenDialogs, 0);
    }

    void recentFilesNewestFirstWithPathsAsTooltips() {
        QTemporaryDir dir;
        TWindow window = ShowWindow();
        TForm1& form = *window.Form;
        // With no recent files the menu is down to its separator and the clear command.
        QCOMPARE(ActionTexts(RecentMenu(form)), (QStringList{"-", "Clear Recent Files"}));
        QVERIFY(MoreMenu(form)->actions().contains(RecentMenu(form)->menuAction()));
        QCOMPARE(RecentMenu(form)->title(), QStringLiteral("Open Recent"));
        QStringList paths;
        // Twelve files against a list of ten. Prepending keeps paths newest first like the list
        // itself: paths[0] is image11.smc, and paths[10] and paths[11], the two opened first, drop
        // out.
        for (int i = 0; i < 12; ++i) {
            paths.prepend(WriteImage(dir, QStringLiteral("image%1.smc").arg(i)));
            QVERIFY(form.OpenFile(paths.constFirst()));
        }
        // Ten, newest first; opening one again brings it to the top, once.
        QVERIFY(form.OpenFile(paths[4]));
        // paths[4] moves to the front, the four that were ahead of it each go down one place, and
        // those behind it stay where they were.
        const QStringList expected = {paths[4], paths[0], paths[1], paths[2], paths[3],
                                      paths[5], paths[6], paths[7], paths[8], paths[9]};
        QCOMPARE(form.Features().Recent->Files(), expected);
        const QList<QAction*> items = RecentMenu(form)->actions();
        // Ten files, the separator and the clear command.
        QCOMPARE(items.size(), 12);
        for (int i = 0; i < 10; ++i) {
            // The item shows the bare file name. Two files of the same name in different folders
            // can be told apart by the tooltip, which holds the full path.
            QCOMPARE(items[i]->text(), QFileInfo(expected[i]).fileName());
            QCOMPARE(items[i]->toolTip(), expected[i]);
        }
        // Qt menus don't show their actions' tooltips unless this is turned on.
        QVERIFY(RecentMenu(form)->toolTipsVisible());
        // A save adds its file too.
        window.Dialogs->SaveAnswers.push_back(dir.filePath(QStringLiteral("saved.smc")));
        TPointer(&form).Key(Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(form.Features().Recent->Files().constFirst(),
                 dir.filePath(QStringLiteral("saved.smc")));
        // Remembered across runs.
        TWindow again = ShowWindow();
        // The second window can know these files only from the settings the first one wrote.
        QCOMPARE(again.Form->Features().Recent->Files(), form.Features().Recent->Files());
        // Still twelve: the saved file came in at the top and pushed the oldest one out.
        QCOMPARE(RecentMenu(*again.Form)->actions().size(), 12);
    }

    void choosingARecentFileOpensIt() {
        QTemporaryDir dir;
        const QString first = WriteImage(dir, QStringLiteral("first.smc"));
        const QString second = WriteImage(dir, QStringLiteral("second.smc"));
        TWindow window = ShowWindow();
        TForm1& form = *window.Form;
        QVERIFY(form.OpenFile(first));
        QVERIFY(form.OpenFile(second));
        EditOnce(form);
        // "Save changes?" first: Cancel keeps everything.
        window.Dialogs->SaveChoices.push_back(TChoice::Cancel);
        // Item 0 is second.smc, the file now open, so item 1 is first.smc.
        RecentMenu(form)->actions()[1]->trigger();
        QCOMPARE(form.Core().RomFileName(), second.toStdString());
        window.Dialogs->SaveChoices.push_back(TChoice::Discard);
        // first.smc is still item 1, because the cancelled attempt left the order of the list
        // alone.
        RecentMenu(form)->actions()[1]->trigger();
        QCOMPARE(form.Core().RomFileName(), first.toStdString());
        QCOMPARE(window.Dialogs->SaveQuestions, 2);
        // Opening an entry already in the list moves it to the top, so the two change places and
        // none is added.
        QCOMPARE(form.Features().Recent->Files(), (QStringList{first, second}));
    }

    void moreMenuCommandsChosenAsAUserDoes() {
        QTemporaryDir dir;
        const QString first = WriteImage(dir, QStringLiteral("first.smc"));
        const QString second = WriteImage(dir, QStringLiteral("second.smc"));
        TWindow window = ShowWindow();
        TForm1& form = *window.Form;
        QVERIFY(form.OpenFile(first));
        QVERIFY(form.OpenFile(second));
        // This walks the real menu by keyboard where the test above triggers the action directly,
        // so it also shows that the item can be reached.
        QVERIFY(ChooseFromMore(form, {QStringLiteral("Open Recent"), QStringLiteral("first.smc")}));
        QCOMPARE(form.Core().RomFileName(), first.toStdString());
        QCOMPARE(form.Features().Recent->Files(), (QStringList{first, second}));
        QVERIFY(ChooseFromMore(form, {QStringLiteral("Zoom"), QStringLiteral("2x")}));
        QCOMPARE(form.Features().Zoom->Zoom(), 2);
        QVERIFY(ChooseFromMore(form, {QStringLiteral("Zoom"), QStringLiteral("Actual Size")}));
        QCOMPARE(form.Features().Zoom->Zoom(), 1);
        // A file gone since: reported, and the list shown next time has lost it.
        QVERIFY(QFile::remove(second));
        QVERIFY(
            ChooseFromMore(form, {QStringLiteral("Open Recent"), QStringLiteral("second.smc")}));
        QCOMPARE(window.Dialogs->Errors.size(), 1);
        QCOMPARE(form.Core().RomFileName(), first.toStdString());
        // False, because the entry was taken off the list when its file turned out to be missing.
        QVERIFY(
            !ChooseFromMore(form, {QStringLiteral("Open Recent"), QStringLiteral("second.smc")}));
        QVERIFY(ChooseFromMore(
            form, {QStringLiteral("Open Recent"), QStringLiteral("Clear Recent Files")}));
        QVERIFY(form.Features().Recent->Files().isEmpty());
        QVERIFY(ChooseFromMore(form, {QStringLiteral("Keyboard Shortcuts")}));
        // The dialog is polled for, since it may be created after the menu has closed.
        QTRY_VERIFY(form.findChild<TShortcutsDialog*>());
    }

    void aRecentFileThatHasGoneIsReportedAndLeaves() {
        QTemporaryDir dir;
        const QString kept = WriteImage(dir, QStringLiteral("kept.smc"));
        const QString gone = WriteImage(dir, QStringLiteral("gone.smc"));
        TWindow window = ShowWindow();
        TForm1& form = *window.Form;
        QVERIFY(form.OpenFile(gone));
        QVERIFY(form.OpenFile(kept));
        QVERIFY(QFile::remove(gone));
        // kept.smc was opened last and is item 0, so item 1 is the deleted file.
        RecentMenu(form)->actions()[1]->trigger();
        QCOMPARE(window.Dialogs->Errors.size(), 1);
        // The path is written with the platform's own separators. What follows it, the reason for
        // the failure, is left open.
        QVERIFY(window.Dialogs->Errors[0].startsWith(
            QStringLiteral("Cannot open file \"%1\"").arg(QDir::toNativeSeparators(gone))));
        QCOMPARE(form.Core().RomFileName(), kept.toStdString());
        QCOMPARE(form.Features().Recent->Files(), QStringList{kept});
        // One file left, the separator and the clear command.
        QCOMPARE(RecentMenu(form)->actions().size(), 3);
    }

    void clearRecentFiles() {
        QTemporaryDir dir;
        TWindow window = ShowWindow();
        TForm1& form = *window.Form;
        // There is nothing to clear yet, so the command is disabled.
        QVERIFY(!RecentMenu(form)->actions().constLast()->isEnabled());
        QVERIFY(form.OpenFile(WriteImage(dir, QStringLiteral("a.smc"))));
        // Looked up again after the open, since the menu's actions may have been rebuilt for the
        // new entry.
        QAction* clear = RecentMenu(form)->actions().constLast();
        QCOMPARE(clear->text(), QStringLiteral("Clear Recent Files"));
        QVERIFY(clear->isEnabled());
        clear->trigger();
        QVERIFY(form.Features().Recent->Files().isEmpty());
        QCOMPARE(ActionTexts(RecentMenu(form)), (QStringList{"-", "Clear Recent Files"}));
        // The stored list goes as well, or the files would come back with the next window.
        QVERIFY(QSettings().value(QStringLiteral("files/recent")).toStringList().isEmpty());
    }

    void foreignRecentEntriesAreSkipped() {
        // An empty entry, a relative path and a file listed twice. This is written before the
        // window is made, as the window reads its list from the settings when it starts. One entry
        // must be left.
        QSettings().setValue(QStringLiteral("files/recent"),
                             QStringList{QString(), QStringLiteral("relative.smc"),
                                         QStringLiteral("/a.smc"), QStringLiteral("/a.smc")});
        TWindow window = ShowWindow();
        QCOMPARE(window.Form->Features().Recent->Files(), QStringList{QStringLiteral("/a.smc")});
    }

    void droppedFileOpensAsOpenDoes() {
        QTemporaryDir dir;
        const QString first = WriteImage(dir, QStringLiteral("first.smc"));
        const QString dropped = WriteImage(dir, QStringLiteral("dropped.smc"));
        TWindow window = ShowWindow();
        TForm1& form = *window.Form;
        QVERIFY(form.OpenFile(first));
        EditOnce(form);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(dropped)});
        // "Save changes?" first, and Cancel keeps the image.
        window.Dialogs->SaveChoices.push_back(TChoice::Cancel);
        // The drop counts as taken even though the answer will be Cancel: the window accepts it
        // first and asks later, from the event loop, which is why the count below is polled.
        QVERIFY(Drop(form, data));
        QTRY_COMPARE(window.Dialogs->SaveQuestions, 1);
        QCOMPARE(form.Core().RomFileName(), first.toStdString());
        window.Dialogs->SaveChoices.push_back(TChoice::Discard);
        QVERIFY(Drop(form, data));
        // The name changes once the queued open has run, so it too is waited for.
        QTRY_COMPARE(form.Core().RomFileName(), dropped.toStdString());
        QCOMPARE(form.windowTitle(), Title + QStringLiteral(" - dropped.smc"));
        QCOMPARE(form.Features().Recent->Files().constFirst(), dropped);
    }

    void droppedJunkIsRefusedAsOpenRefusesIt() {
        QTemporaryDir dir;
        const QString junk = dir.filePath(QStringLiteral("junk.smc"));
        QVERIFY(WriteBytes(junk, std::vector<uint8_t>(5000, 0x11)));
        TWindow window = ShowWindow();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(junk)});
        QVERIFY(Drop(*window.Form, data));
        // Either kind of report will do, as long as there is exactly one.
        QTRY_COMPARE(window.Dialogs->Messages.size() + window.Dialogs->Errors.size(), 1);
        QVERIFY(!window.Form->Core().HasImage());
        // A refused drop enters the recent list no more than a refused open does.
        QVERIFY(window.Form->Features().Recent->Files().isEmpty());
    }

    void dropsOfSeveralFilesOrNoLocalFileAreIgnored_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("two files") << 0;
        QTest::newRow("a web address") << 1;
        QTest::newRow("text") << 2;
        QTest::newRow("no addresses") << 3;
    }

    // The window must turn these down while they are dragged in, so neither a question nor a
    // message may follow.
    void dropsOfSeveralFilesOrNoLocalFileAreIgnored() {
        QFETCH(int, kind);
        QTemporaryDir dir;
        const QString a = WriteImage(dir, QStringLiteral("a.smc"));
        const QString b = WriteImage(dir, QStringLiteral("b.smc"));
        TWindow window = ShowWindow();
        QMimeData data;
        // Kind 0 is two files that could each be opened, so it is their number that gets refused.
        // Kind 2 is the path of a real file but as plain text. Kind 3 carries an empty list of
        // addresses.
        if (kind == 0)
            data.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)});
        else if (kind == 1)
            data.setUrls({QUrl(QStringLiteral("https://example.org/a.smc"))});
        else if (kind == 2)
            data.setText(a);
        else
            data.setUrls({});
        QVERIFY(!Drop(*window.Form, data));
        // An accepted drop would open its file from the event queue: run it.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // Had the drop been taken after all, the image would be open by now.
        QVERIFY(!window.Form->Core().HasImage());
        QCOMPARE(window.Dialogs->SaveQuestions, 0);
        QVERIFY(window.Dialogs->Errors.isEmpty() && window.Dialogs->Messages.isEmpty());
    }

    void fileDialogsStartInTheCurrentFilesFolderElseTheLastOne() {
        QTemporaryDir one;
        QTemporaryDir two;
        {
            // The inner block closes the first window before the next one is made, so what the
            // next one knows comes from the settings.
            TWindow first = ShowWindow();
            TPointer(first.Form.get()).Key(Qt::Key_O, Qt::ControlModifier);
            // Nothing has been opened yet and the settings are clear, so the dialog gets no folder
            // to start in.
            QCOMPARE(first.Dialogs->StartFolders, QStringList{QString()});
            QVERIFY(first.Form->OpenFile(WriteImage(one, QStringLiteral("x.smc"))));
            first.Dialogs->SaveAnswers.push_back(two.filePath(QStringLiteral("y.smc")));
            TPointer(first.Form.get()).Key(Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
            // The second dialog shows the effect of the first: it starts where y.smc was saved and
            // no longer where x.smc was opened. No answer is queued for it, as only its starting
            // folder matters.
            TPointer(first.Form.get()).Key(Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
            QCOMPARE(first.Dialogs->StartFolders, (QStringList{QString(), one.path(), two.path()}));
        }
        // No file open: the last folder used.
        TWindow next = ShowWindow();
        TPointer(next.Form.get()).Key(Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(next.Dialogs->StartFolders, QStringList{two.path()});
    }

    void toolTipsNameTheirShortcuts_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("toolTip");
        // Each row holds the button's object name, the action's object name and the full tooltip
        // with the key in brackets.
        QTest::newRow("open") << "tbOpenFile"
                              << "actOpenFile"
                              << "Open ROM File... (Ctrl+O)";
        QTest::newRow("save") << "tbSaveFile"
                              << "actSaveFile"
                              << "Save ROM File (Ctrl+S)";
        QTest::newRow("save as") << "tbSaveFileAs"
                                 << "actSaveFileAs"
                                 << "Save ROM File As... (Ctrl+Alt+S)";
        QTest::newRow("undo") << "tbUndo"
                              << "actUndo"
                              << "Undo (Ctrl+U)";
        QTest::newRow("redo") << "tbRedo"
                              << "actRedo"
                              << "Redo (Ctrl+R)";
        QTest::newRow("flip x") << "btnMirrorByX"
                                << "actMirrorByX"
                                << "Flip By X (Ctrl+X)";
        QTest::newRow("flip y") << "btnMirrorByY"
                                << "actMirrorByY"
                                << "Flip By Y (Ctrl+Y)";
        QTest::newRow("up") << "tbShiftUp"
                            << "actShiftUp"
                            << "Shift Up (Shift+Up)";
        QTest::newRow("down") << "tbShiftDown"
                              << "actShiftDown"
                              << "Shift Down (Shift+Down)";
        QTest::newRow("left") << "tbShiftLeft"
                              << "actShiftLeft"
                              << "Shift Left (Shift+Left)";
        QTest::newRow("right") << "tbShiftRight"
                               << "actShiftRight"
                               << "Shift Right (Shift+Right)";
    }

    void toolTipsNameTheirShortcuts() {
        QFETCH(QString, button);
        QFETCH(QString, action);
        QFETCH(QString, toolTip);
        TWindow window = ShowWindow();
        // The button and the action are separate objects, so the key written in the tooltip could
        // drift from the one the action has. Both are looked up by name, the button inside the
        // tool bar.
        auto* tool = tlb1(*window.Form)->findChild<QToolButton*>(button);
        auto* keys = window.Form->findChild<QAction*>(action);
        QVERIFY(tool && keys);
        QCOMPARE(tool->toolTip(), toolTip);
        // The key named is the one that works.
        const QString named = keys->shortcut().toString(QKeySequence::PortableText);
        // The portable form spells keys in the same English way on every platform, which is how
        // the tooltips are written.
        QVERIFY2(toolTip.endsWith(QStringLiteral(" (%1)").arg(named)), qPrintable(named));
    }

    void usualUndoAndRedoKeys() {
        QTemporaryDir dir;
        TWindow window = ShowWindow();
        TForm1& form = *window.Form;
        QVERIFY(form.OpenFile(WriteImage(dir, QStringLiteral("u.smc"))));
        // Copies of the bytes are kept, so that the later states can be compared with them.
        const std::vector<uint8_t> opened = form.Core().Rom().Bytes();
        EditOnce(form);
        const std::vector<uint8_t> edited = form.Core().Rom().Bytes();
        // Makes sure the edit changed something. If it hadn't, every comparison below would hold
        // even with dead keys.
        QVERIFY(edited != opened);
        TPointer pointer(&form);
        pointer.Key(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(form.Core().Rom().Bytes() == opened);
        // Redo must give back the edited bytes exactly, and the older keys below then go through
        // the same round from there.
        pointer.Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(form.Core().Rom().Bytes() == edited);
        // The original keys still do the same.
        pointer.Key(Qt::Key_U, Qt::ControlModifier);
        QVERIFY(form.Core().Rom().Bytes() == opened);
        pointer.Key(Qt::Key_R, Qt::ControlModifier);
        QVERIFY(form.Core().Rom().Bytes() == edited);
    }

    void keyboardShortcutsTable() {
        TWindow window = ShowWindow();
        TForm1& form = *window.Form;
        QCOMPARE(actShortcuts(form)->text(), QStringLiteral("Keyboard Shortcuts"));
        QVERIFY(MoreMenu(form)->actions().contains(actShortcuts(form)));
        actShortcuts(form)->trigger();
        auto* dialog = form.findChild<TShortcutsDialog*>();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Keyboard Shortcuts"));
        // Rows are kept by the text of their key column, so their order in the table doesn't
        // matter.
        QMap<QString, QString> rows;
        for (int r = 0; r < dialog->Table()->rowCount(); ++r)
            rows.insert(dialog->Table()->item(r, 0)->text(), dialog->Table()->item(r, 1)->text());
        // Worked out by hand from the window's keys.
        const QMap<QString, QString> expected = {
            {"Ctrl+O", "Open a ROM file"},
            {"Ctrl+S", "Save the ROM file"},
            {"Ctrl+Alt+S", "Save the ROM file under another name"},
            {"Ctrl+U, Ctrl+Z", "Undo"},
            {"Ctrl+R, Ctrl+Shift+Z", "Redo"},
            {"Ctrl+X", "Flip By X"},
            {"Ctrl+Y", "Flip By Y"},
            {"Shift+Up", "Shift Up"},
            {"Shift+Down", "Shift Down"},
            {"Shift+Left", "Shift Left"},
            {"Shift+Right", "Shift Right"},
            {"Ctrl++, Ctrl+=", "Zoom In"},
            {"Ctrl+-", "Zoom Out"},
            {"Ctrl+0", "Actual Size"},
            {"PgDown", "Show the next character"},
            {"PgUp", "Show the previous character"},
        };
        // A key that has no row gives an empty text here, so a missing row fails just as wrong
        // words do.
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QCOMPARE(rows.value(it.key()), it.value());
        // The row for the arrow keys is looked for by its keys alone, leaving its words open.
        QVERIFY(rows.contains(QStringLiteral("Left, Right, Up, Down")));
        // Words on every row, never an action's object name.
        for (const QString& does : rows)
            QVERIFY2(!does.isEmpty() && !does.startsWith(QStringLiteral("act")), qPrintable(does));
        // The dialog fits its table: no scroll bar, the last row inside the view.
        QTableWidget* table = dialog->Table();
        // A scroll bar would mean that some rows or words are cut off when the dialog opens.
        QVERIFY(!table->verticalScrollBar()->isVisible());
        QVERIFY(!table->horizontalScrollBar()->isVisible());
        const int last = table->rowCount() - 1;
        // One pixel is taken off the right and bottom edges of the cell, so that the very edge of
        // the last row may touch the border of the view.
        QVERIFY(table->viewport()->rect().contains(
            table->visualItemRect(table->item(last, 1)).adjusted(0, 0, -1, -1)));
        // And every key of the window is in it.
        for (const QAction* action : form.actions())
            for (const QKeySequence& key : action->shortcuts()) {
                // A row can list several keys, as in "Ctrl+U, Ctrl+Z". They are split and compared
                // whole, because a plain search would find "Ctrl+S" inside "Ctrl+Shift+Z" and pass
                // wrongly.
                bool listed = false;
                for (auto it = rows.begin(); it != rows.end(); ++it)
                    listed = listed || it.key()
                                           .split(QStringLiteral(", "))
                                           .contains(key.toString(QKeySequence::NativeText));
                // An action given a new shortcut but no row in the table fails here, with its key
                // in the message.
                QVERIFY2(listed, qPrintable(key.toString()));
            }
        // Closing must also delete the dialog, or each use of the command would leave one behind.
        // The deletion may come from the event loop, so its absence is polled.
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY(!form.findChild<TShortcutsDialog*>());
    }
};

QTEST_MAIN(TDesktopWindowTest)
#include "desktop_window_test.moc"
