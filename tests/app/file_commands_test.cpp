// Open, Save and Save As: accepted and refused images, unreadable files, failed writes, the
// "Save changes?" question and a save that reads back byte for byte.

#include <sys/resource.h>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <csignal>

#include "app/character_view.h"
#include "app/status_panels.h"
#include "app/tool_bar.h"
#include "app/vertex_marker.h"
#include "app_test_support.h"
#include "model/character_document.h"
#include "model/character_table.h"

namespace {
using TChoice = TUserDialogs::TSaveChoice;

// Everything a refused or failed command must leave as it was.
struct TEditorSnapshot {
    std::vector<uint8_t> Image;
    bool HasCopierHeader = false;
    TCharacters Characters;
    int Current = 0;
    std::string FileName;
    // Positions are kept instead of marker pointers, so two snapshots can be equal even if the
    // marker widgets were replaced in between.
    std::vector<QPoint> Markers;
    QImage Layer;
    QString Address;
    QString Index;
    // The index and the count are both needed. After two edits and one undo the index has gone
    // back, while the undone step still counts, so a command that dropped the redo step would show
    // in the count alone.
    int UndoIndex = 0;
    int UndoCount = 0;
    std::vector<bool> Buttons;

    // Gathers the state from two sides: the session for image, table, name and history, and the
    // widgets for markers, layer, status texts and buttons. A command that restored the data but
    // forgot to refresh the window would therefore still make the comparison fail.
    static TEditorSnapshot Of(TForm1& Form) {
        TEditorSnapshot s;
        TCharacterDocument& session = Form.Core();
        s.Image = session.Rom().Bytes();
        s.HasCopierHeader = session.HasCopierHeader();
        s.Characters = session.Characters();
        s.Current = session.CurrentCharacter();
        s.FileName = session.RomFileName();
        for (TVertexMarker* marker : Form.Markers())
            s.Markers.push_back(marker->pos());
        // copy() gives the snapshot its own pixels, so later drawing in the view cannot change
        // what was recorded.
        s.Layer = img1(Form)->Layer().copy();
        s.Address = stat2(Form)->Text(0);
        s.Index = stat2(Form)->Text(1);
        s.UndoIndex = session.Rom().UndoIndex();
        s.UndoCount = session.Rom().UndoList().Count();
        // Enabled states are stored in the order of Buttons(), and operator== compares them
        // position by position.
        for (QToolButton* button : tlb1(Form)->Buttons())
            s.Buttons.push_back(button->isEnabled());
        return s;
    }

    // The character tables go through SameTable, the other fields through their own ==. Layer
    // compares by image content, so a redraw that gives the same picture counts as no change.
    bool operator==(const TEditorSnapshot& O) const {
        return Image == O.Image && HasCopierHeader == O.HasCopierHeader &&
               SameTable(Characters, O.Characters) && Current == O.Current &&
               FileName == O.FileName && Markers == O.Markers && Layer == O.Layer &&
               Address == O.Address && Index == O.Index && UndoIndex == O.UndoIndex &&
               UndoCount == O.UndoCount && Buttons == O.Buttons;
    }
};

// Lowers the largest file this process may write, so a real write fails with the system's
// "File too large"; restores the limit when it ends.
class TFileSizeLimit {
public:
    // The old limit is read first so that the destructor can put it back. SIGXFSZ is ignored
    // before the limit drops, because its default action ends the process; when it is ignored, a
    // write past the limit returns an error instead. Just the soft limit is lowered: the hard
    // limit stays, which is what lets an ordinary process raise the soft one again.
    explicit TFileSizeLimit(rlim_t Bytes) {
        getrlimit(RLIMIT_FSIZE, &FOld);
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = FOld;
        limit.rlim_cur = Bytes;
        FActive = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    // Undoes the constructor in reverse: the limit goes up first, and then the old signal handler
    // returns, so there is no moment with a low limit and the default action in force.
    ~TFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }
    // False when the system refused the new limit. A test has to check this first, since without
    // the limit the save it expects to fail would go through.
    bool Active() const { return FActive; }

private:
    rlimit FOld{};
    void (*FOldHandler)(int) = nullptr;
    bool FActive = false;
};
}  // namespace

// The tests drive a real window whose dialogs are scripted: answers and choices are queued before
// the command that uses them, and the dialogs record how often they were shown and with what text.
// The tests of the dialogs themselves use TQtUserDialogs instead and answer the real box from a
// timer.
class TFileCommandsTest : public QObject {
    Q_OBJECT

private:
    // Lives for one test run: init() makes it, cleanup() resets it, and Qt Test calls these two
    // around each data row as well. Resetting it removes the folder with its files, so no row sees
    // what another wrote.
    std::unique_ptr<QTemporaryDir> FDir;

    QString Path(const QString& Name) const { return FDir->filePath(Name); }

    // Failure ends the whole program through qFatal, because QVERIFY returns without a value and
    // so cannot be used in a function that returns a QString.
    QString WriteImage(const QString& Name, const std::vector<uint8_t>& Bytes) {
        const QString path = Path(Name);
        if (!WriteBytes(path, Bytes))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // Tests that open a second sample pass another Seed for it (7 or 3 instead of 1), so that its
    // bytes can be told from those of the first.
    QString WriteSample(const QString& Name, bool CopierHeader = false, uint32_t Seed = 1) {
        TSampleOptions options;
        options.CopierHeader = CopierHeader;
        options.Seed = Seed;
        return WriteImage(Name, BuildSampleRom(options));
    }

    // Opens Path through the Open button.
    static void ClickOpen(TWindow& Window, const QString& Path) {
        // The answer must be in the queue before the click, since the command runs to its end
        // inside mouseClick. If the open image has unsaved edits, the caller must queue a save
        // choice beforehand too, because that question comes before the dialog.
        Window.Dialogs->OpenAnswers.push_back(Path);
        QTest::mouseClick(tlb1(*Window.Form)->tbOpenFile, Qt::LeftButton);
    }

    // Returns a copy, so a value taken before a command can be compared with the image after it.
    static std::vector<uint8_t> Image(TWindow& Window) { return Window.Form->Core().Rom().Bytes(); }

private slots:
    void init() { FDir = std::make_unique<QTemporaryDir>(); }
    void cleanup() { FDir.reset(); }

    void openShowsCharacterZero_data() {
        QTest::addColumn<bool>("copierHeader");
        QTest::newRow("plain image") << false;
        QTest::newRow("with copier header") << true;
    }

    // Next is clicked before any file is open, and the file must still come up at character 0
    // whatever that click did.
    void openShowsCharacterZero() {
        QFETCH(bool, copierHeader);
        const QString path = WriteSample(QStringLiteral("game.smc"), copierHeader);
        TWindow window = ShowWindow();
        TForm1& form = *window.Form;
        QTest::mouseClick(Next(form), Qt::LeftButton);
        ClickOpen(window, path);

        TCharacterDocument& session = form.Core();
        QCOMPARE(window.Dialogs->OpenDialogs, 1);
        QVERIFY(window.Dialogs->Messages.isEmpty() && window.Dialogs->Errors.isEmpty());
        QCOMPARE(session.HasCopierHeader(), copierHeader);
        QCOMPARE(QString::fromStdString(session.RomFileName()), path);
        QCOMPARE(session.CurrentCharacter(), 0);
        // The image in memory keeps the copier header when there is one, so it can be compared
        // with the file directly.
        QVERIFY(Image(window) == ReadBytes(path));
        const TCharacters expected = SampleCharacters(copierHeader);
        QVERIFY(SameTable(session.Characters(), expected));
        // The address shown counts the copier header's bytes.
        const int32_t address = expected[0].Address;
        // 0x474AE + 52 is 0x474E2 for the plain image; the 512 header bytes make it 0x476E2.
        QCOMPARE(address, 0x474AE + 52 + (copierHeader ? 512 : 0));
        // Six hexadecimal digits padded with zeros. toUpper() applies to the digits alone, so the
        // "0x" stays lower case: the plain image shows 0x0474E2, the one with the header 0x0476E2.
        QCOMPARE(stat2(form)->Text(0),
                 QStringLiteral("Character Address: 0x") +
                     QStringLiteral("%1").arg(address, 6, 16, QLatin1Char('0')).toUpper());
        QCOMPARE(stat2(form)->Text(1), QStringLiteral("Character Index: 0x00"));
        QCOMPARE(form.Markers().size(), size_t{expected[0].PointsCount});
        QVERIFY(img1(form)->Layer().pixel(0, 0) == 0xFFFFFFFFu);
        bool drawn = false;
        // One pixel that is not opaque white is enough, and both loops stop at it. The corner
        // pixel tested above shows that the background itself is white, so what is found here was
        // drawn.
        for (int y = 0; y < 256 && !drawn; ++y)
            for (int x = 0; x < 256 && !drawn; ++x)
                drawn = form.Interaction().ViewLayer().At(x, y) != 0xFFFFFFFFu;
        QVERIFY(drawn);
        // Every tool button but Undo and Redo is enabled; the history is empty.
        for (QToolButton* button : tlb1(form)->Buttons())
            QCOMPARE(button->isEnabled(),
                     button != tlb1(form)->tbUndo && button != tlb1(form)->tbRedo);
        QVERIFY(!session.Rom().CanUndo());
        QVERIFY(!session.IsModified());
    }

    // Ctrl+X serves here as an edit that fills the history. Because it leaves the image modified,
    // the second open asks its question and needs the queued Discard.
    void openingAnotherFileEmptiesTheHistory() {
        TWindow window = ShowWindow();
        ClickOpen(window, WriteSample(QStringLiteral("a.smc")));
        QTest::keyClick(window.Form.get(), Qt::Key_X, Qt::ControlModifier);
        QVERIFY(tlb1(*window.Form)->tbUndo->isEnabled());
        window.Dialogs->SaveChoices.push_back(TChoice::Discard);
        ClickOpen(window, WriteSample(QStringLiteral("b.smc"), false, 7));
        QCOMPARE(window.Dialogs->SaveQuestions, 1);
        QVERIFY(!tlb1(*window.Form)->tbUndo->isEnabled());
        QVERIFY(!tlb1(*window.Form)->tbRedo->isEnabled());
        const std::vector<uint8_t> before = Image(window);
        // The key is tried as well as the button state: a shortcut could still reach the old
        // history although the button is disabled.
        QTest::keyClick(window.Form.get(), Qt::Key_U, Qt::ControlModifier);
        QVERIFY(Image(window) == before);
        QVERIFY(Image(window) == ReadBytes(Path(QStringLiteral("b.smc"))));
    }

    void refusedImageChangesNothing_data() {
        QTest::addColumn<QByteArray>("kind");
        QTest::newRow("wrong version") << QByteArray("version");
        QTest::newRow("too short") << QByteArray("short");
    }

    // Builds a state with something to lose in each part of the snapshot, then opens a bad image
    // and expects one message and an equal snapshot. The "version" row alters a single byte; the
    // "short" row cuts the image to 0x47000 bytes, which ends before character 0 at 0x474E2.
    void refusedImageChangesNothing() {
        QFETCH(QByteArray, kind);
        TWindow window = ShowWindow();
        TForm1& form = *window.Form;
        const QString good = WriteSample(QStringLiteral("good.smc"), true);
        ClickOpen(window, good);
        QTest::mouseClick(Next(form), Qt::LeftButton);
        // Two edits and one undo leave a step to undo and a step to redo, so losing either side of
        // the history would be noticed.
        QTest::mouseClick(btnShiftLeft(form), Qt::LeftButton);
        QTest::mouseClick(btnFlipByY(form), Qt::LeftButton);
        QTest::mouseClick(tlb1(form)->tbUndo, Qt::LeftButton);
        const TEditorSnapshot before = TEditorSnapshot::Of(form);

        std::vector<uint8_t> bad = BuildSampleRom();
        if (kind == "version")
            bad[0x7FD6] = 0x14;
        else
            bad.resize(0x47000);
        // Discard lets the command go on to the file dialog, but the edits may go only once a new
        // image has been accepted. As this one is refused, they must still be there, and the
        // session must still count as modified.
        window.Dialogs->SaveChoices.push_back(TChoice::Discard);
        ClickOpen(window, WriteImage(QStringLiteral("bad.smc"), bad));

        QCOMPARE(window.Dialogs->Messages.size(), 1);
        if (kind == "version")
            QCOMPARE(window.Dialogs->Messages[0],
                     QStringLiteral("Wrong ROM version!\n Use Tessaroon (U) (V1.0) [!]"));
        QVERIFY(window.Dialogs->Errors.isEmpty());
        QVERIFY(TEditorSnapshot::Of(form) == before);
        QVERIFY(form.Core().IsModified());
        // Save still writes the file that was open.
        QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(ReadBytes(good) == before.Image);
    }

    // Calls OpenFile directly, so no dialog or answer is involved. The altered byte is 0x7FD5,
    // where refusedImageChangesNothing alters 0x7FD6; both must lead to the same message.
    // Afterwards the session must look as if nothing had been opened.
    void refusalBeforeAnyFile() {
        TWindow window = ShowWindow();
        std::vector<uint8_t> bad = BuildSampleRom();
        bad[0x7FD5] = 0x21;
        QVERIFY(!window.Form->OpenFile(WriteImage(QStringLiteral("bad.smc"), bad)));
        QCOMPARE(window.Dialogs->Messages,
                 QStringList{QStringLiteral("Wrong ROM version!\n Use Tessaroon (U) (V1.0) [!]")});
        QVERIFY(window.Form->Core().RomFileName().empty());
        QVERIFY(!window.Form->Core().HasImage());
        QVERIFY(!tlb1(*window.Form)->tbSaveFile->isEnabled());
        QVERIFY(window.Form->Markers().empty());
    }

    void rejectionBoxIsPlainWithOneOkButton() {
        TQtUserDialogs dialogs;
        QWidget parent;
        parent.setWindowTitle(QStringLiteral("Brontel Polygonal Character Editor"));
        bool inspected = false;
        // ShowMessage blocks until the box is closed, so the checks are queued first and run from
        // the box's own event loop. A failed QVERIFY or QCOMPARE in the lambda leaves just the
        // lambda; the inspected flag tells the test that the box was found.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            inspected = true;
            QCOMPARE(box->text(),
                     QStringLiteral("Wrong ROM version!\n Use Tessaroon (U) (V1.0) [!]"));
            QCOMPARE(box->icon(), QMessageBox::NoIcon);
            QCOMPARE(box->buttons().size(), 1);
            QCOMPARE(box->standardButton(box->buttons().at(0)), QMessageBox::Ok);
            // This click closes the box and lets ShowMessage return.
            box->buttons().at(0)->click();
        });
        dialogs.ShowMessage(&parent,
                            QStringLiteral("Wrong ROM version!\n Use Tessaroon (U) (V1.0) [!]"));
        QVERIFY(inspected);
    }

    void saveChangesBoxOffersSaveDiscardCancel() {
        TQtUserDialogs dialogs;
        QWidget parent;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            QCOMPARE(box->text(), QStringLiteral("Save changes?"));
            QCOMPARE(box->standardButtons(),
                     QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
            // Discard is pressed so that the returned choice can be checked against a known
            // button.
            box->button(QMessageBox::Discard)->click();
        });
        QCOMPARE(dialogs.AskSaveChanges(&parent), TChoice::Discard);
    }

    // By its name, as the caption names it, whether it was opened by its full path or by a
    // relative one.
    void saveChangesBoxNamesTheFile() {
        const QString full = FDir->filePath(QStringLiteral("named.smc"));
        for (const QString& path : {full, QDir::current().relativeFilePath(full)}) {
            TQtUserDialogs dialogs;
            QWidget parent;
            QString shown;
            QTimer::singleShot(0, [&] {
                // A plain if is enough here: when no box is found, shown stays empty and the
                // comparison after the call fails. Text and informative text are joined by a bar
                // so that one comparison covers both.
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    shown = box->text() + QLatin1Char('|') + box->informativeText();
                    box->button(QMessageBox::Cancel)->click();
                }
            });
            QCOMPARE(dialogs.AskSaveChangesTo(&parent, path), TChoice::Cancel);
            QCOMPARE(shown, QStringLiteral("Save changes?|named.smc"));
        }
    }

    void fileDialogsOfferRomFiles_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("open") << false;
        QTest::newRow("save") << true;
    }

    // One body checks both dialogs; the save flag selects the call, the expected accept mode and
    // the name that is typed. The checks run from a timer, since the call blocks while the dialog
    // is open.
    void fileDialogsOfferRomFiles() {
        QFETCH(bool, save);
        const QString existing = WriteSample(QStringLiteral("game.smc"));
        TQtUserDialogs dialogs;
        // The folder given here is the one the dialog must show when it opens, which the timer
        // checks before it sets the directory itself.
        dialogs.StartIn(FDir->path());
        QWidget parent;
        bool inspected = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            inspected = true;
            // The original filter first and chosen; then .sfc too, then anything.
            QCOMPARE(dialog->nameFilters(),
                     (QStringList{QStringLiteral("SNES ROM Files (*.smc)"),
                                  QStringLiteral("SNES ROM Files (*.smc *.sfc)"),
                                  QStringLiteral("All Files (*)")}));
            QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("SNES ROM Files (*.smc)"));
            QCOMPARE(QDir(dialog->directory()).absolutePath(), QDir(FDir->path()).absolutePath());
            QCOMPARE(dialog->defaultSuffix(), QStringLiteral("smc"));
            QCOMPARE(dialog->acceptMode(),
                     save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
            dialog->setDirectory(FDir->path());
            // A name typed without an extension gets ".smc".
            dialog->selectFile(save ? QStringLiteral("new") : QStringLiteral("game"));
            // QFileDialog declares accept() protected while QDialog has it public, hence the cast.
            // The call is virtual, so QFileDialog's own handling of the name and the suffix still
            // runs.
            static_cast<QDialog*>(dialog)->accept();
        });
        const QString chosen = save ? dialogs.SaveFileName(&parent) : dialogs.OpenFileName(&parent);
        QVERIFY(inspected);
        QCOMPARE(QFileInfo(chosen).fileName(),
                 save ? QStringLiteral("new.smc") : QStringLiteral("game.smc"));
    }

    void unreadableFileChangesNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << "missing.smc";
        QTest::newRow("a folder") << "folder.smc";
    }

    // A file that cannot be read is reported through Errors, unlike an image refused for its
    // content, which goes to Messages. Either way the editor must stay as it was.
    void unreadableFileChangesNothing() {
        QFETCH(QString, name);
        TWindow window = ShowWindow();
        TForm1& form = *window.Form;
        const QString good = WriteSample(QStringLiteral("good.smc"));
        ClickOpen(window, good);
        QTest::mouseClick(btnShiftUp(form), Qt::LeftButton);
        const TEditorSnapshot before = TEditorSnapshot::Of(form);
        // Made in both rows, though it matters just to the one that opens it: a folder exists
        // under its name but cannot be read as a file.
        QDir(FDir->path()).mkdir(QStringLiteral("folder.smc"));

        window.Dialogs->SaveChoices.push_back(TChoice::Discard);
        ClickOpen(window, Path(name));
        QCOMPARE(window.Dialogs->Errors.size(), 1);
        QVERIFY(window.Dialogs->Errors[0].contains(name));
        QVERIFY(TEditorSnapshot::Of(form) == before);
        // A later Save writes the file that is still current, not the unreadable path.
        QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(ReadBytes(good) == before.Image);
        // isFile() is false both for a missing path and for a folder, so one check serves both
        // rows: the save created no file there.
        QVERIFY(!QFileInfo(Path(name)).isFile());
    }

    void failedSaveKeepsTheOldFile() {
        TWindow window = ShowWindow();
        TForm1& form = *window.Form;
        const QString path = WriteSample(QStringLiteral("game.smc"));
        const std::vector<uint8_t> original = ReadBytes(path);
        ClickOpen(window, path);
        QTest::mouseClick(btnFlipByX(form), Qt::LeftButton);
        {
            // 65536 bytes is far less than the sample, whose character 0 alone starts at 0x474E2,
            // so the write must fail part way. The braces end the limit before the checks and the
            // second save below.
            TFileSizeLimit limit(64 * 1024);
            QVERIFY(limit.Active());
            QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
        }
        QCOMPARE(window.Dialogs->Errors.size(), 1);
        QVERIFY2(window.Dialogs->Errors[0].contains(QStringLiteral("game.smc")),
                 qPrintable(window.Dialogs->Errors[0]));
        // The system's reason follows the file name.
        QVERIFY(window.Dialogs->Errors[0].split(QLatin1Char('\n')).value(1).size() > 3);
        QVERIFY(ReadBytes(path) == original);
        // No partial or temporary file may stay behind beside the old one.
        QCOMPARE(QDir(FDir->path()).entryList(QDir::Files), QStringList{"game.smc"});
        QVERIFY(form.Core().IsModified());
        // With room again the same Save succeeds.
        QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
        // Errors keeps what earlier commands reported, so a count still at 1 means that the second
        // save added none.
        QCOMPARE(window.Dialogs->Errors.size(), 1);
        QVERIFY(ReadBytes(path) == Image(window));
        QVERIFY(!form.Core().IsModified());
    }

    // Saves through a symbolic link. A save that simply put a new file in place of the opened path
    // would turn the link into a plain file, leave the target old and could lose its permissions.
    void saveKeepsPermissionsAndLinks() {
        TWindow window = ShowWindow();
        const QString target = WriteSample(QStringLiteral("target.smc"));
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        const QString link = Path(QStringLiteral("link.smc"));
        QVERIFY(QFile::link(target, link));
        ClickOpen(window, link);
        QTest::mouseClick(btnFlipByX(*window.Form), Qt::LeftButton);
        QTest::keyClick(window.Form.get(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(window.Dialogs->Errors.isEmpty());
        QVERIFY(QFileInfo(link).isSymLink());
        QVERIFY(ReadBytes(target) == Image(window));
        // The mask is needed because permissions() also reports flags for the current user, which
        // would make a direct comparison fail.
        QCOMPARE(QFileInfo(target).permissions() &
                     (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup |
                      QFile::ReadOther | QFile::WriteOther),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    }

    void failedSaveAsKeepsTheCurrentFile() {
        TWindow window = ShowWindow();
        const QString path = WriteSample(QStringLiteral("game.smc"));
        ClickOpen(window, path);
        QTest::mouseClick(btnShiftDown(*window.Form), Qt::LeftButton);
        // The parent folders do not exist, so the write cannot succeed. The session must not take
        // over the new name before the write has worked, or the next Save would go to the wrong
        // path.
        window.Dialogs->SaveAnswers.push_back(Path(QStringLiteral("no/such/folder/x.smc")));
        QTest::mouseClick(tlb1(*window.Form)->tbSaveFileAs, Qt::LeftButton);
        QCOMPARE(window.Dialogs->Errors.size(), 1);
        QCOMPARE(QString::fromStdString(window.Form->Core().RomFileName()), path);
        QVERIFY(window.Form->Core().IsModified());
    }

    void saveWithNoFileOpenSaysSo() {
        TWindow window = ShowWindow();
        QTest::keyClick(window.Form.get(), Qt::Key_S, Qt::ControlModifier);
        // This answer must stay unused: with no image open, Save As has to stop at the message,
        // before its dialog.
        window.Dialogs->SaveAnswers.push_back(Path(QStringLiteral("empty.smc")));
        QTest::keyClick(window.Form.get(), Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(window.Dialogs->Messages.size(), 2);
        QVERIFY(window.Dialogs->Messages[0].contains(QStringLiteral("No ROM file is open")));
        QCOMPARE(window.Dialogs->Messages[1], window.Dialogs->Messages[0]);
        QVERIFY(window.Dialogs->Errors.isEmpty());
        QCOMPARE(window.Dialogs->SaveDialogs, 0);
        QVERIFY(QDir(FDir->path()).entryList(QDir::Files).isEmpty());
    }

    // No open or save answer is queued for the two commands under test, which the scripted dialogs
    // treat as a cancel. The Discard is for the question that Open asks first because of the edit.
    void cancelledDialogsChangeNothing() {
        TWindow window = ShowWindow();
        TForm1& form = *window.Form;
        ClickOpen(window, WriteSample(QStringLiteral("game.smc")));
        QTest::mouseClick(btnShiftRight(form), Qt::LeftButton);
        const TEditorSnapshot before = TEditorSnapshot::Of(form);
        window.Dialogs->SaveChoices.push_back(TChoice::Discard);
        QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);  // the open dialog is cancelled
        QTest::mouseClick(tlb1(form)->tbSaveFileAs, Qt::LeftButton);  // so is the save dialog
        // Two, because ClickOpen at the start already showed the dialog once.
        QCOMPARE(window.Dialogs->OpenDialogs, 2);
        QCOMPARE(window.Dialogs->SaveDialogs, 1);
        QVERIFY(TEditorSnapshot::Of(form) == before);
        QCOMPARE(QDir(FDir->path()).entryList(QDir::Files), QStringList{"game.smc"});
    }

    // Edits, saves under a new name, edits again and saves plainly. The second save must go to the
    // copy, and the original must keep its bytes throughout.
    void saveAsThenSaveThenReopen() {
        TWindow window = ShowWindow();
        TForm1& form = *window.Form;
        const QString original = WriteSample(QStringLiteral("game.smc"), true);
        const std::vector<uint8_t> originalBytes = ReadBytes(original);
        ClickOpen(window, original);
        QTest::mouseClick(btnFlipByX(form), Qt::LeftButton);
        QTest::mouseClick(Next(form), Qt::LeftButton);
        QTest::keyClick(&form, Qt::Key_Up, Qt::ShiftModifier);
        const QString copy = Path(QStringLiteral("copy.smc"));
        window.Dialogs->SaveAnswers.push_back(copy);
        QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(QString::fromStdString(form.Core().RomFileName()), copy);
        QVERIFY(ReadBytes(copy) == Image(window));
        QVERIFY(!form.Core().IsModified());

        QTest::mouseClick(btnShiftLeft(form), Qt::LeftButton);
        QTest::mouseClick(tlb1(form)->tbSaveFile, Qt::LeftButton);
        const std::vector<uint8_t> saved = Image(window);
        QVERIFY(ReadBytes(copy) == saved);
        QVERIFY(ReadBytes(original) == originalBytes);
        // Only the character region differs from the original file.
        QCOMPARE(saved.size(), originalBytes.size());
        // The argument is true because the sample was written with a copier header. The region
        // runs from this offset up to, but not including, from + CharacterRegionSize.
        const size_t from = static_cast<size_t>(PointerTableOffset(true));
        for (size_t i = 0; i < saved.size(); ++i)
            if (i < from || i >= from + RomLayout::CharacterRegionSize)
                QCOMPARE(saved[i], originalBytes[i]);

        const TCharacters table = form.Core().Characters();
        // A second window has no state from the first, so equal tables show that the file alone
        // carries the edits.
        TWindow second = ShowWindow();
        ClickOpen(second, copy);
        QVERIFY(SameTable(second.Form->Core().Characters(), table));
        QVERIFY(Image(second) == saved);
        QVERIFY(RegionOf(Image(second), true) == RegionOf(saved, true));
    }

    void closingAsksAboutChanges_data() {
        // The choice travels as an int, a type Qt Test can store without registration, and is cast
        // back in the test.
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("saved");
        QTest::newRow("save") << int(TChoice::Save) << true << true;
        QTest::newRow("discard") << int(TChoice::Discard) << true << false;
        QTest::newRow("cancel") << int(TChoice::Cancel) << false << false;
    }

    void closingAsksAboutChanges() {
        QFETCH(int, choice);
        QFETCH(bool, closes);
        QFETCH(bool, saved);
        TWindow window = ShowWindow();
        const QString path = WriteSample(QStringLiteral("game.smc"));
        const std::vector<uint8_t> original = ReadBytes(path);
        ClickOpen(window, path);
        QTest::mouseClick(btnFlipByY(*window.Form), Qt::LeftButton);
        const std::vector<uint8_t> edited = Image(window);
        window.Dialogs->SaveChoices.push_back(static_cast<TChoice>(choice));
        QCOMPARE(window.Form->close(), closes);
        QCOMPARE(window.Dialogs->SaveQuestions, 1);
        QCOMPARE(window.Form->isVisible(), !closes);
        QVERIFY(ReadBytes(path) == (saved ? edited : original));
        // The image in memory stays edited for all three answers: Discard gives up writing the
        // file, it does not roll the session back.
        QVERIFY(Image(window) == edited);
    }

    // Covers two ways to have nothing to save: an edit that was undone, and a window in which no
    // file was opened.
    void closingUnchangedAsksNothing() {
        TWindow window = ShowWindow();
        ClickOpen(window, WriteSample(QStringLiteral("game.smc")));
        // An edit undone back to the saved state is no change.
        QTest::mouseClick(btnShiftUp(*window.Form), Qt::LeftButton);
        QTest::mouseClick(tlb1(*window.Form)->tbUndo, Qt::LeftButton);
        QVERIFY(window.Form->close());
        QCOMPARE(window.Dialogs->SaveQuestions, 0);

        TWindow fresh = ShowWindow();
        QVERIFY(fresh.Form->close());
        QCOMPARE(fresh.Dialogs->SaveQuestions, 0);
    }

    void openingAnotherFileAsksAboutChanges() {
        TWindow window = ShowWindow();
        TForm1& form = *window.Form;
        const QString first = WriteSample(QStringLiteral("first.smc"));
        const QString second = WriteSample(QStringLiteral("second.smc"), false, 3);
        ClickOpen(window, first);
        QTest::mouseClick(btnShiftDown(form), Qt::LeftButton);
        const TEditorSnapshot edited = TEditorSnapshot::Of(form);

        // Cancel: no dialog, nothing changes.
        window.Dialogs->SaveChoices.push_back(TChoice::Cancel);
        ClickOpen(window, second);
        QCOMPARE(window.Dialogs->OpenDialogs, 1);  // only the first open showed it
        QVERIFY(TEditorSnapshot::Of(form) == edited);
        // The cancelled command stopped before its dialog and left its answer in the queue.
        // Clearing it leaves the next ClickOpen with just the answer it adds itself.
        window.Dialogs->OpenAnswers.clear();

        // Save: the edit is written, then the other file opens.
        window.Dialogs->SaveChoices.push_back(TChoice::Save);
        ClickOpen(window, second);
        // The edit must land in the first file, so the save has to happen while that name is still
        // the current one, before the second image replaces it.
        QVERIFY(ReadBytes(first) == edited.Image);
        QCOMPARE(QString::fromStdString(form.Core().RomFileName()), second);
        QVERIFY(Image(window) == ReadBytes(second));
    }
};

QTEST_MAIN(TFileCommandsTest)
#include "file_commands_test.moc"
