// Crash recovery with real processes and real files: edits made in a separate process that is
// then killed with SIGKILL come back after a restart, restore as one history entry and save
// to what an editing session gives; a recovery file for a changed image is never applied;
// damaged and foreign recovery files are reported and ignored.
//
// The killed process is this test program started again with --edit-then-wait: it runs the
// editor's window (the same code polychar-editor runs) with real clicks on its buttons and
// waits, with the recovery file on disk, to be killed. The restart then answers the restore
// question through the scripted dialogs, which a real polychar-editor process cannot be asked
// from here; polychar-editor itself is started on the recovered file to show that it comes up
// with it and leaves it alone until the user answers.

#include <signal.h>
#include <QDateTime>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <cstdio>
#include <limits>

#include "app/history_window.h"
#include "app/recovery.h"
#include "app_test_support.h"
#include "model/recovery_file.h"
#include "model/view_interaction.h"
#include "quiet_view.h"
#include "rom/crc32.h"

namespace {

TCharacters Table() {
    return MakeTable({MakeCharacter({{-30, -30}, {30, -30}, {30, 30}, {-30, 30}},
                                    {MakePolygon({0, 1, 2, 3}, {0x11, 0x11, 0x11, 0x11})})});
}

// The edits of the crashed session, by the window's buttons.
void ClickEdits(TForm1& Form) {
    QTest::mouseClick(btnShiftUp(Form), Qt::LeftButton);
    QTest::mouseClick(btnFlipByX(Form), Qt::LeftButton);
    QTest::mouseClick(Next(Form), Qt::LeftButton);
    QTest::mouseClick(btnShiftRight(Form), Qt::LeftButton);
    QTest::mouseClick(btnShiftRight(Form), Qt::LeftButton);
}

// The same edits through an editing session of the core, for the bytes to expect.
std::vector<uint8_t> ExpectedAfterEdits(const std::vector<uint8_t>& Image) {
    TQuietView view;
    TCharacterDocument document(view);
    document.OpenImage(Image, "x.smc");
    document.ShiftUp();
    document.FlipX();
    document.Next();
    document.ShiftRight();
    document.ShiftRight();
    return document.Rom().Bytes();
}

// Keys go to the active window's shortcuts.
void Activate(TWindow& W) {
    W.Form->activateWindow();
    if (!QTest::qWaitForWindowActive(W.Form.get()))
        qWarning("window did not activate");
}

QStringList RecoveryFiles() {
    return QDir(TRecoveryKeeper::Folder())
        .entryList({QStringLiteral("*.pcrecovery")}, QDir::Files, QDir::Name);
}

// The child: opens Path, edits, waits for the recovery file, says how long that took after
// the last edit, then waits to be killed.
int EditThenWait(const QString& Path) {
    auto dialogs = std::make_unique<TScriptedDialogs>();
    TForm1 form(std::move(dialogs));
    form.Features().Recovery->SetDebounce(0);
    form.show();
    if (!form.OpenFile(Path))
        return 10;
    ClickEdits(form);
    QElapsedTimer clock;
    clock.start();
    while (RecoveryFiles().isEmpty()) {
        if (clock.elapsed() > 20000)
            return 11;
        QTest::qWait(2);
    }
    std::printf("READY %lld\n", static_cast<long long>(clock.elapsed()));
    std::fflush(stdout);
    return QApplication::exec();
}

}  // namespace

class RecoveryTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir FDir;
    QString Path(const char* Name) const { return FDir.filePath(QString::fromLatin1(Name)); }

    // A recovery file left for Path by a window that edited it and then vanished without
    // closing, as after a crash.
    void LeaveRecoveryFor(const QString& Image, QString& File) {
        TWindow w = OpenWindowWith(Image, Table());
        QTest::mouseClick(btnShiftUp(*w.Form), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!w.Form->Features().Recovery->CurrentFile().isEmpty(), 10000);
        File = w.Form->Features().Recovery->CurrentFile();
    }

private slots:
    void initTestCase() {
        IsolateAppData();
        BuildCRC32Table();
    }

    void init() {
        QDir folder(TRecoveryKeeper::Folder());
        for (const QString& f : folder.entryList(QDir::Files))
            folder.remove(f);
    }

    void EditsOfAKilledProcessComeBack() {
        const QString image = Path("crash.smc");
        const std::vector<uint8_t> original = ImageWith(Table());
        QVERIFY(WriteBytes(image, original));
        const std::vector<uint8_t> expected = ExpectedAfterEdits(original);
        QVERIFY(expected != original);

        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--edit-then-wait"), image});
        QVERIFY(child.waitForStarted());
        QByteArray out;
        QElapsedTimer clock;
        clock.start();
        while (!out.contains('\n') && clock.elapsed() < 30000 &&
               child.state() == QProcess::Running) {
            child.waitForReadyRead(200);
            out += child.readAllStandardOutput();
        }
        QVERIFY2(out.startsWith("READY "), out.constData());
        qInfo("recovery file on disk %s ms after the last edit (debounce 0)",
              out.mid(6).trimmed().constData());
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QCOMPARE(ReadBytes(image), original);  // the crash saved nothing
        const QStringList left = RecoveryFiles();
        QCOMPARE(left.size(), 1);
        const QString recoveryFile = TRecoveryKeeper::Folder() + QLatin1Char('/') + left.first();
        const std::vector<uint8_t> recovery = ReadBytes(recoveryFile);

        // polychar-editor itself starts on the file with its recovery file there, asks, and
        // changes nothing while nobody answers.
        QProcess editor;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), FDir.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           FDir.filePath(QStringLiteral("config")));
        // It says on standard error when it asks, so the test waits for the question itself.
        environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                           QStringLiteral("polychar.recovery.info=true"));
        editor.setProcessEnvironment(environment);
        editor.setReadChannel(QProcess::StandardError);
        editor.start(QStringLiteral(POLYCHAR_EDITOR), {image});
        QVERIFY(editor.waitForStarted());
        QByteArray said;
        QElapsedTimer waited;
        waited.start();
        while (!said.contains("asking whether to restore") && waited.elapsed() < 60000 &&
               editor.state() == QProcess::Running) {
            editor.waitForReadyRead(1000);
            said += editor.readAllStandardError();
        }
        QVERIFY2(said.contains("asking whether to restore"), said.constData());
        QCOMPARE(editor.state(), QProcess::Running);
        ::kill(static_cast<pid_t>(editor.processId()), SIGKILL);
        QVERIFY(editor.waitForFinished(10000));
        QCOMPARE(ReadBytes(recoveryFile), recovery);
        QCOMPARE(ReadBytes(image), original);

        // The restart: restore, one Undo back to the file's bytes, Redo, save.
        TWindow w = ShowWindow();
        w.Dialogs->RestoreChoices.push_back(TUserDialogs::TRestoreChoice::Restore);
        QVERIFY(w.Form->OpenFile(image));
        QCOMPARE(w.Dialogs->RestoreQuestions.size(), 1);
        static const QRegularExpression question(QStringLiteral(
            R"(^Unsaved changes to crash\.smc from \d{4}-\d\d-\d\d \d\d:\d\d:\d\d were recovered\. )"
            R"(Restore them\?$)"));
        QVERIFY2(question.match(w.Dialogs->RestoreQuestions.first()).hasMatch(),
                 qPrintable(w.Dialogs->RestoreQuestions.first()));
        TViewInteraction& s = w.Form->Interaction();
        QCOMPARE(s.Document().Rom().Bytes(), expected);
        QVERIFY(s.Document().IsModified());
        QCOMPARE(s.Document().History().Entries().size(), size_t{1});
        QCOMPARE(HistoryEntryText(s.Document().History().Entries()[0]),
                 std::string(TRecoveryKeeper::RestoreLabel));
        QTest::keyClick(w.Form.get(), Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(s.Document().Rom().Bytes(), original);
        QVERIFY(!s.Document().IsModified());
        QTest::keyClick(w.Form.get(), Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(s.Document().Rom().Bytes(), expected);
        QTest::keyClick(w.Form.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(ReadBytes(image), expected);
        QVERIFY(RecoveryFiles().isEmpty());
        QVERIFY(w.Dialogs->Messages.isEmpty());
    }

    void AChangedFileGetsNoRecoveredBytes() {
        const QString image = Path("changed.smc");
        QString recoveryFile;
        LeaveRecoveryFor(image, recoveryFile);
        QVERIFY(QFileInfo::exists(recoveryFile));
        const std::vector<uint8_t> before = ReadBytes(recoveryFile);
        std::vector<uint8_t> changed = ReadBytes(image);
        changed[0x100] ^= 0x5A;  // outside the character region: only the checksum can tell
        QVERIFY(WriteBytes(image, changed));

        TWindow w = ShowWindow();
        QVERIFY(w.Form->OpenFile(image));
        QCOMPARE(w.Dialogs->StaleQuestions.size(), 1);
        QVERIFY(w.Dialogs->StaleQuestions.first().contains(QStringLiteral("changed on disk")));
        QVERIFY(w.Dialogs->RestoreQuestions.isEmpty());
        QCOMPARE(w.Form->Core().Rom().Bytes(), changed);
        QVERIFY(!w.Form->Core().IsModified());
        QVERIFY(w.Form->Core().History().Entries().empty());
        // Kept for later: untouched.
        QCOMPARE(ReadBytes(recoveryFile), before);

        w.Dialogs->StaleChoices.push_back(TUserDialogs::TStaleChoice::Discard);
        QVERIFY(w.Form->OpenFile(image));
        QCOMPARE(w.Dialogs->StaleQuestions.size(), 2);
        QVERIFY(!QFileInfo::exists(recoveryFile));
        QCOMPARE(w.Form->Core().Rom().Bytes(), changed);
    }

    void DamagedAndForeignFilesAreReportedAndIgnored() {
        const QString image = Path("damaged.smc");
        QString good;
        LeaveRecoveryFor(image, good);
        QVERIFY(QFileInfo::exists(good));
        const std::vector<uint8_t> valid = ReadBytes(good);
        QVERIFY(QFile::remove(good));
        const QString folder = TRecoveryKeeper::Folder() + QLatin1Char('/');
        QVERIFY(WriteBytes(folder + QStringLiteral("cut.pcrecovery"),
                           {valid.begin(), valid.begin() + 100}));
        std::vector<uint8_t> garbage(3000);
        for (size_t k = 0; k < garbage.size(); ++k)
            garbage[k] = static_cast<uint8_t>(k * 131 + 7);
        QVERIFY(WriteBytes(folder + QStringLiteral("garbage.pcrecovery"), garbage));
        std::vector<uint8_t> flipped = valid;
        flipped[60] ^= 1;
        QVERIFY(WriteBytes(folder + QStringLiteral("flipped.pcrecovery"), flipped));

        TWindow w = ShowWindow();
        QVERIFY(w.Form->OpenFile(image));
        QVERIFY(w.Dialogs->Messages.isEmpty());
        QCOMPARE(w.Dialogs->DamagedQuestions.size(), 1);
        const QString box = w.Dialogs->DamagedQuestions.first();
        QVERIFY2(box.startsWith(QStringLiteral("3 recovery files were ignored because they are "
                                               "damaged or not this editor's:\n\n")),
                 qPrintable(box));
        QVERIFY(box.endsWith(QStringLiteral("\n\nDelete them?")));
        for (const char* name : {"cut", "flipped", "garbage"})
            QVERIFY(box.contains(QDir::toNativeSeparators(folder) + QString::fromLatin1(name) +
                                 QStringLiteral(".pcrecovery: ")));
        QVERIFY(w.Dialogs->RestoreQuestions.isEmpty());
        QVERIFY(w.Dialogs->StaleQuestions.isEmpty());
        QCOMPARE(w.Form->Core().Rom().Bytes(), ReadBytes(image));
        QVERIFY(!w.Form->Core().IsModified());
        QCOMPARE(RecoveryFiles().size(), 3);  // kept: the box's default
        // Reported once per run, in this window and in any other.
        QVERIFY(w.Form->OpenFile(image));
        TWindow other = ShowWindow();
        QVERIFY(other.Form->OpenFile(image));
        QCOMPARE(w.Dialogs->DamagedQuestions.size(), 1);
        QVERIFY(other.Dialogs->DamagedQuestions.isEmpty());
        QVERIFY(other.Dialogs->Messages.isEmpty());
    }

    void FortyDamagedFilesGiveOneBoxThatDeletesThem() {
        const QString image = Path("forty.smc");
        QVERIFY(WriteBytes(image, ImageWith(Table())));
        const QString folder = TRecoveryKeeper::Folder() + QLatin1Char('/');
        QVERIFY(QDir().mkpath(folder));
        for (int k = 0; k < 40; ++k)
            QVERIFY(WriteBytes(folder + QStringLiteral("bad%1.pcrecovery").arg(k),
                               std::vector<uint8_t>(10 + static_cast<size_t>(k), 0x42)));
        TWindow w = ShowWindow();
        w.Dialogs->DeleteDamagedChoices.push_back(true);
        QVERIFY(w.Form->OpenFile(image));
        QCOMPARE(w.Dialogs->DamagedQuestions.size(), 1);
        QVERIFY(
            w.Dialogs->DamagedQuestions.first().startsWith(QStringLiteral("40 recovery files")));
        QCOMPARE(w.Dialogs->DamagedQuestions.first().count(QStringLiteral(".pcrecovery: ")), 40);
        QVERIFY(w.Dialogs->Messages.isEmpty());
        QVERIFY(RecoveryFiles().isEmpty());
    }

    // Each recovery file that cannot be used says what is true of it.
    void RecoveryMessagesSayWhatIsTrue() {
        const QString image = Path("truth.smc");
        QString file;
        LeaveRecoveryFor(image, file);
        const std::vector<uint8_t> valid = ReadBytes(file);
        TRecoveryRecord record;
        std::string why;
        QVERIFY(DecodeRecovery(valid, record, why));

        // A time no date can show.
        TRecoveryRecord timeless = record;
        timeless.WrittenAt = std::numeric_limits<int64_t>::max();
        QVERIFY(WriteBytes(file, EncodeRecovery(timeless)));
        {
            TWindow w = ShowWindow();
            QVERIFY(w.Form->OpenFile(image));
            QCOMPARE(w.Dialogs->RestoreQuestions.size(), 1);
            QCOMPARE(w.Dialogs->RestoreQuestions.first(),
                     QStringLiteral("Unsaved changes to truth.smc from an unknown time were "
                                    "recovered. Restore them?"));
        }

        // The same file, but the region somewhere else.
        TRecoveryRecord moved = record;
        moved.RegionOffset += 512;
        QVERIFY(WriteBytes(file, EncodeRecovery(moved)));
        {
            TWindow w = ShowWindow();
            QVERIFY(w.Form->OpenFile(image));
            QCOMPARE(w.Dialogs->StaleQuestions.size(), 1);
            const QString text = w.Dialogs->StaleQuestions.first();
            QVERIFY2(!text.contains(QStringLiteral("changed on disk")), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("but they are for a character region at offset "
                                                  "0x%1, and this file has it at 0x%2, so they "
                                                  "cannot be applied to it.")
                                       .arg(record.RegionOffset + 512, 0, 16)
                                       .arg(record.RegionOffset, 0, 16)),
                     qPrintable(text));
            QCOMPARE(w.Form->Core().Rom().Bytes(), ReadBytes(image));
            QVERIFY(!w.Form->Core().IsModified());
        }

        // A recovery file of 1 GiB (sparse) is too large as a recovery file, not as an image.
        QVERIFY(QFile::remove(file));
        {
            QFile huge(TRecoveryKeeper::Folder() + QStringLiteral("/huge.pcrecovery"));
            QVERIFY(huge.open(QIODevice::WriteOnly));
            QVERIFY(huge.resize(qint64{1} << 30));
        }
        {
            TWindow w = ShowWindow();
            QVERIFY(w.Form->OpenFile(image));
            QCOMPARE(w.Dialogs->DamagedQuestions.size(), 1);
            const QString text = w.Dialogs->DamagedQuestions.first();
            QVERIFY2(text.contains(QStringLiteral("huge.pcrecovery: It is 1073741824 bytes, more "
                                                  "than the 65536 bytes any recovery file can "
                                                  "have")),
                     qPrintable(text));
            QVERIFY(!text.contains(QStringLiteral("image")));
        }
    }

    // A recovery folder that cannot be made: the user is told once, with the reason, that crash
    // recovery is off; the edits go on.
    void AFolderThatCannotBeMadeIsSaidOnce() {
        const QString folder = TRecoveryKeeper::Folder();
        QVERIFY(QDir(folder).removeRecursively());
        {
            QFile blocker(folder);  // a file where the folder would be
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        {
            TWindow w = OpenWindowWith(Path("no-folder.smc"), Table());
            QTest::mouseClick(btnShiftUp(*w.Form), Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(w.Dialogs->Messages.size(), 1, 10000);
            const QString text = w.Dialogs->Messages.first();
            const QString start =
                QStringLiteral(
                    "Crash recovery is off: the folder \"%1\" for recovery files cannot "
                    "be created (")
                    .arg(QDir::toNativeSeparators(folder));
            const QString end =
                QStringLiteral("). Unsaved edits will not survive a crash; save them as you go.");
            QVERIFY2(text.startsWith(start) && text.endsWith(end), qPrintable(text));
            QVERIFY2(text.size() > start.size() + end.size(), "the reason is empty");
            // Not again at the next edit, nor in the next window of the run.
            QTest::mouseClick(btnShiftUp(*w.Form), Qt::LeftButton);
            QTest::mouseClick(btnShiftUp(*w.Form), Qt::LeftButton);
            QCoreApplication::processEvents();
            QCOMPARE(w.Dialogs->Messages.size(), 1);
            QCOMPARE(w.Form->Core().History().Entries().size(), size_t{3});
            w.Dialogs->SaveChoices.push_back(TUserDialogs::TSaveChoice::Discard);
        }
        QVERIFY(QFile::remove(folder));
        QVERIFY(QDir().mkpath(folder));
    }

    void SaveDiscardAndUndoToTheSavedStateDeleteIt() {
        const QString image = Path("lifecycle.smc");
        TWindow w = OpenWindowWith(image, Table());
        QTest::mouseClick(btnShiftUp(*w.Form), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(RecoveryFiles().size(), 1, 10000);
        QTest::keyClick(w.Form.get(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(RecoveryFiles().isEmpty());

        QTest::mouseClick(btnShiftUp(*w.Form), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(RecoveryFiles().size(), 1, 10000);
        QTest::keyClick(w.Form.get(), Qt::Key_U, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(RecoveryFiles().isEmpty(), 10000);

        QTest::mouseClick(btnFlipByY(*w.Form), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(RecoveryFiles().size(), 1, 10000);
        // The recovery file holds the region as edited, for the file as saved.
        TRecoveryRecord record;
        std::string why;
        QVERIFY(DecodeRecovery(
            ReadBytes(TRecoveryKeeper::Folder() + QLatin1Char('/') + RecoveryFiles().first()),
            record, why));
        QCOMPARE(QString::fromStdString(record.ImagePath), QFileInfo(image).absoluteFilePath());
        const std::vector<uint8_t> onDisk = ReadBytes(image);
        QCOMPARE(record.ImageSize, uint64_t{onDisk.size()});
        QCOMPARE(record.ImageCrc32, Crc32Of(onDisk.data(), onDisk.size()));
        QCOMPARE(record.Region, w.Form->Core().CurrentRegion());

        w.Dialogs->SaveChoices.push_back(TUserDialogs::TSaveChoice::Discard);
        QVERIFY(w.Form->close());
        QVERIFY(RecoveryFiles().isEmpty());
    }

    // The other ways out of an unsaved state: a dropped file that is refused and a recent file
    // that has gone keep the edits and so their file; "Recover Unsaved Changes" of another image
    // after "Discard" drops them, and their file with them.
    void DropRecentAndRecoverKeepTheFileWithTheEdits() {
        const QString image = Path("ways-more.smc");
        const QString refused = Path("refused-drop.smc");
        const QString gone = Path("gone-recent.smc");
        QVERIFY(WriteBytes(refused, std::vector<uint8_t>(0x80000, 0x11)));  // not the game
        {
            TWindow other = OpenWindowWith(gone, Table());  // now a recent file
        }
        QVERIFY(QFile::remove(gone));
        QString left;
        LeaveRecoveryFor(Path("elsewhere.smc"), left);
        TWindow w = OpenWindowWith(image, Table());
        QTest::mouseClick(btnShiftUp(*w.Form), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(RecoveryFiles().size(), 2, 10000);
        const QString mine = w.Form->Features().Recovery->CurrentFile();

        // Discard, then a dropped file that is refused.
        w.Dialogs->SaveChoices.push_back(TUserDialogs::TSaveChoice::Discard);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(refused)});
        const QPoint at(150, 150);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.Form.get(), &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.Form.get(), &drop);
        QTRY_COMPARE(w.Dialogs->Messages.size(), 1);  // the drop opens once the event is done
        QVERIFY(w.Form->Core().IsModified());
        QVERIFY(QFileInfo::exists(mine));

        // Discard, then a recent file that has gone.
        w.Dialogs->SaveChoices.push_back(TUserDialogs::TSaveChoice::Discard);
        emit RecentMenu(*w.Form)->aboutToShow();
        QAction* recent = nullptr;
        for (QAction* item : RecentMenu(*w.Form)->actions())
            if (item->text().contains(QStringLiteral("gone-recent.smc")))
                recent = item;
        QVERIFY(recent);
        recent->trigger();
        QVERIFY(!w.Dialogs->Errors.isEmpty());
        QVERIFY(w.Form->Core().IsModified());
        QVERIFY(QFileInfo::exists(mine));

        // Discard, then the recovered edits of another image: these edits are gone now.
        w.Dialogs->SaveChoices.push_back(TUserDialogs::TSaveChoice::Discard);
        w.Dialogs->RestoreChoices.push_back(TUserDialogs::TRestoreChoice::Restore);
        emit RecoverMenu(*w.Form)->aboutToShow();
        QCOMPARE(RecoverMenu(*w.Form)->actions().size(), 1);
        RecoverMenu(*w.Form)->actions().first()->trigger();
        QCOMPARE(QString::fromStdString(w.Form->Core().RomFileName()), Path("elsewhere.smc"));
        QVERIFY(w.Form->Core().IsModified());
        QVERIFY(!QFileInfo::exists(mine));
        QCOMPARE(RecoveryFiles().size(), 1);
        // And an edit after it is kept in the window's recovery file.
        QTest::mouseClick(btnShiftUp(*w.Form), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!w.Form->Features().Recovery->CurrentFile().isEmpty(), 10000);
        QCOMPARE(RecoveryFiles().size(), 1);
        w.Dialogs->SaveChoices.push_back(TUserDialogs::TSaveChoice::Discard);
    }

    void TheMoreMenuListsRecoveredFilesOfOtherImages() {
        const QString image = Path("listed.smc");
        QString left;
        LeaveRecoveryFor(image, left);
        QVERIFY(QFileInfo::exists(left));
        TWindow w = ShowWindow();  // started without a file
        QCOMPARE(RecoverMenu(*w.Form)->title(), QStringLiteral("Recover Unsaved Changes"));
        QVERIFY(MoreMenu(*w.Form)->actions().contains(RecoverMenu(*w.Form)->menuAction()));
        emit RecoverMenu(*w.Form)->aboutToShow();
        const QList<QAction*> items = RecoverMenu(*w.Form)->actions();
        QCOMPARE(items.size(), 1);
        QVERIFY(items.first()->text().startsWith(QDir::toNativeSeparators(image)));
        w.Dialogs->RestoreChoices.push_back(TUserDialogs::TRestoreChoice::Restore);
        items.first()->trigger();
        QCOMPARE(QString::fromStdString(w.Form->Core().RomFileName()), image);
        QCOMPARE(w.Dialogs->RestoreQuestions.size(), 1);
        QVERIFY(w.Form->Core().IsModified());
        // Its own image is not offered again.
        emit RecoverMenu(*w.Form)->aboutToShow();
        QCOMPARE(RecoverMenu(*w.Form)->actions().size(), 1);
        QVERIFY(!RecoverMenu(*w.Form)->actions().first()->isEnabled());
    }

    // A record made longer, the window gone without saving; the next window restores, presses
    // Shift+Up and saves: the file is what polychar edit makes of both edits.
    void ARestoreThenAnEditSavesTheBytesOfBothEdits() {
        const QString image = Path("grown.smc");
        QVERIFY(WriteBytes(image, ImageWith(Table())));
        const std::vector<uint8_t> expected = PolycharEdit(
            image, QStringLiteral("add-polygon 100 90\nshift-up\n"), Path("grown-expected.smc"));
        QVERIFY(!expected.empty());
        {
            TWindow crashed = ShowWindow();
            QVERIFY(crashed.Form->OpenFile(image));
            TViewInteraction& s = crashed.Form->Interaction();
            s.Editor.LastMouseX = 100;
            s.Editor.LastMouseY = 90;
            QVERIFY(s.AddPolygonAtPress());
            QTRY_VERIFY_WITH_TIMEOUT(!crashed.Form->Features().Recovery->CurrentFile().isEmpty(),
                                     10000);
        }
        TWindow w = ShowWindow();
        w.Dialogs->RestoreChoices.push_back(TUserDialogs::TRestoreChoice::Restore);
        QVERIFY(w.Form->OpenFile(image));
        QCOMPARE(w.Dialogs->RestoreQuestions.size(), 1);
        QTest::keyClick(w.Form.get(), Qt::Key_Up, Qt::ShiftModifier);
        QTest::keyClick(w.Form.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(ReadBytes(image), expected);
        QVERIFY(RecoveryFiles().isEmpty());
        // The history window lists the restore, saved after it.
        THistoryWindow* h = w.Form->Features().History->Show();
        QTRY_COMPARE(h->List()->count(), 3);
        QVERIFY(h->List()->item(1)->text().startsWith(
            QString::fromLatin1(TRecoveryKeeper::RestoreLabel)));
        QVERIFY(h->List()->item(2)->text().endsWith(QStringLiteral("(saved)")));
    }

    // With "Fix internal checksum on save" the file differs from the image in memory: the
    // recovery file describes the file, so the edits after the save come back.
    void WithTheChecksumFixTheRecoveryFileDescribesTheFile() {
        const QString image = Path("fixed.smc");
        QString file;
        {
            TWindow first = OpenWindowWith(image, Table());
            actFixChecksumOnSave(*first.Form)->setChecked(true);
            QTest::mouseClick(btnShiftUp(*first.Form), Qt::LeftButton);
            QTest::keyClick(first.Form.get(), Qt::Key_S, Qt::ControlModifier);
            const std::vector<uint8_t> onDisk = ReadBytes(image);
            QVERIFY(onDisk != first.Form->Core().Rom().Bytes());  // the checksum differs
            QTest::mouseClick(btnFlipByX(*first.Form), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!first.Form->Features().Recovery->CurrentFile().isEmpty(),
                                     10000);
            TRecoveryRecord record;
            std::string why;
            QVERIFY(DecodeRecovery(ReadBytes(first.Form->Features().Recovery->CurrentFile()),
                                   record, why));
            QCOMPARE(record.ImageSize, uint64_t{onDisk.size()});
            QCOMPARE(record.ImageCrc32, Crc32Of(onDisk.data(), onDisk.size()));
            actFixChecksumOnSave(*first.Form)->setChecked(false);
        }
        TWindow w = ShowWindow();
        w.Dialogs->RestoreChoices.push_back(TUserDialogs::TRestoreChoice::Restore);
        QVERIFY(w.Form->OpenFile(image));
        QVERIFY(w.Dialogs->StaleQuestions.isEmpty());
        QCOMPARE(w.Dialogs->RestoreQuestions.size(), 1);
        QVERIFY(w.Form->Core().IsModified());
    }

    // Every way out of an unsaved state: the recovery file goes only with the edits.
    void TheRecoveryFileGoesOnlyWithTheEdits() {
        const QString image = Path("ways.smc");
        const QString refused = Path("refused.smc");
        QVERIFY(WriteBytes(refused, std::vector<uint8_t>(0x80000, 0x11)));  // not the game
        TWindow w = OpenWindowWith(image, Table());
        auto edit = [&] {
            QTest::mouseClick(btnShiftUp(*w.Form), Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(RecoveryFiles().size(), 1, 10000);
        };
        edit();
        // Discard, then a refused file: the edits stay in the window, and so does their file.
        w.Dialogs->SaveChoices.push_back(TUserDialogs::TSaveChoice::Discard);
        w.Dialogs->OpenAnswers.push_back(refused);
        QTest::keyClick(w.Form.get(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(w.Dialogs->Messages.size(), 1);
        QVERIFY(w.Form->Core().IsModified());
        QCOMPARE(RecoveryFiles().size(), 1);
        // Discard, then the dialog cancelled: the same.
        w.Dialogs->SaveChoices.push_back(TUserDialogs::TSaveChoice::Discard);
        QTest::keyClick(w.Form.get(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(RecoveryFiles().size(), 1);
        // Discard, then a file that has gone: the same.
        w.Dialogs->SaveChoices.push_back(TUserDialogs::TSaveChoice::Discard);
        w.Dialogs->OpenAnswers.push_back(Path("gone.smc"));
        QTest::keyClick(w.Form.get(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(w.Dialogs->Errors.size(), 1);
        QCOMPARE(RecoveryFiles().size(), 1);
        // A save that fails keeps it.
        w.Dialogs->SaveAnswers.push_back(Path("no-such-folder/out.smc"));
        QTest::keyClick(w.Form.get(), Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(w.Dialogs->Errors.size(), 2);
        QCOMPARE(RecoveryFiles().size(), 1);
        // Cancel at "Save changes?" keeps it.
        w.Dialogs->SaveChoices.push_back(TUserDialogs::TSaveChoice::Cancel);
        QVERIFY(!w.Form->close());
        QCOMPARE(RecoveryFiles().size(), 1);
        // Save As: the edits are on disk, the file goes.
        w.Dialogs->SaveAnswers.push_back(Path("ways-as.smc"));
        QTest::keyClick(w.Form.get(), Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
        QVERIFY(RecoveryFiles().isEmpty());
        // Discard, then another image opened: the edits are gone, and so is their file.
        edit();
        w.Dialogs->SaveChoices.push_back(TUserDialogs::TSaveChoice::Discard);
        w.Dialogs->OpenAnswers.push_back(image);
        QTest::keyClick(w.Form.get(), Qt::Key_O, Qt::ControlModifier);
        QVERIFY(!w.Form->Core().IsModified());
        QVERIFY(RecoveryFiles().isEmpty());
        // Discard at close.
        edit();
        w.Dialogs->SaveChoices.push_back(TUserDialogs::TSaveChoice::Discard);
        QVERIFY(w.Form->close());
        QVERIFY(RecoveryFiles().isEmpty());
    }

    // Two windows on one image each keep their own recovery file; a save of one leaves the
    // other's, and the other's Save asks before replacing what the first saved.
    void TwoWindowsOnOneImageKeepTheirOwnEdits() {
        const QString image = Path("shared.smc");
        TWindow a = OpenWindowWith(image, Table());
        TWindow b = ShowWindow();
        QVERIFY(b.Form->OpenFile(image));
        QTest::mouseClick(btnShiftUp(*a.Form), Qt::LeftButton);
        QTest::mouseClick(btnFlipByX(*b.Form), Qt::LeftButton);
        QTest::mouseClick(btnFlipByY(*b.Form), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(RecoveryFiles().size(), 2, 10000);
        const QString fileOfB = b.Form->Features().Recovery->CurrentFile();
        QVERIFY(fileOfB != a.Form->Features().Recovery->CurrentFile());
        Activate(a);
        QTest::keyClick(a.Form.get(), Qt::Key_S, Qt::ControlModifier);
        const std::vector<uint8_t> savedByA = ReadBytes(image);
        QCOMPARE(RecoveryFiles().size(), 1);
        QVERIFY(QFileInfo::exists(fileOfB));
        // B's Save: asked, and the default (No) leaves A's file.
        Activate(b);
        QTest::keyClick(b.Form.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(b.Dialogs->ReplaceQuestions,
                 QStringList{QStringLiteral(
                     "The file has changed on disk since it was opened. Replace it?")});
        QCOMPARE(ReadBytes(image), savedByA);
        QVERIFY(b.Form->Core().IsModified());
        QVERIFY(QFileInfo::exists(fileOfB));
        // B vanishes: its edits are offered at the next open, though made on bytes the file no
        // longer holds, so kept for later rather than applied.
        b.Form.reset();
        TWindow c = ShowWindow();
        QVERIFY(c.Form->OpenFile(image));
        QCOMPARE(c.Dialogs->StaleQuestions.size(), 1);
        QVERIFY(QFileInfo::exists(fileOfB));
        // A saves again; C's Save asks, and Yes replaces.
        QTest::mouseClick(btnShiftDown(*a.Form), Qt::LeftButton);
        Activate(a);
        QTest::keyClick(a.Form.get(), Qt::Key_S, Qt::ControlModifier);
        QTest::mouseClick(btnFlipByX(*c.Form), Qt::LeftButton);
        c.Dialogs->ReplaceAnswers.push_back(true);
        Activate(c);
        QTest::keyClick(c.Form.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(c.Dialogs->ReplaceQuestions.size(), 1);
        QCOMPARE(ReadBytes(image), c.Form->Core().Rom().Bytes());
        QVERIFY(!c.Form->Core().IsModified());
    }

    // The recovery files of one image, newest first, each with its time.
    void EveryRecoveryFileOfAnImageIsOfferedNewestFirst() {
        const QString image = Path("many.smc");
        QVERIFY(WriteBytes(image, ImageWith(Table())));
        std::vector<uint8_t> region;
        for (int k = 0; k < 2; ++k) {
            TWindow gone = ShowWindow();
            QVERIFY(gone.Form->OpenFile(image));
            for (int n = 0; n <= k; ++n)
                QTest::mouseClick(btnShiftUp(*gone.Form), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!gone.Form->Features().Recovery->CurrentFile().isEmpty(),
                                     10000);
            // Dated apart, the second later.
            TRecoveryRecord record;
            std::string why;
            const QString file = gone.Form->Features().Recovery->CurrentFile();
            QVERIFY(DecodeRecovery(ReadBytes(file), record, why));
            record.WrittenAt = 1700000000 + 7 * k;  // seven seconds apart, in one minute
            QVERIFY(WriteBytes(file, EncodeRecovery(record)));
            region = record.Region;
        }
        QCOMPARE(RecoveryFiles().size(), 2);
        TWindow w = ShowWindow();
        QVERIFY(w.Form->OpenFile(image));  // both answered Later
        QCOMPARE(w.Dialogs->RestoreQuestions.size(), 2);
        const auto time = [](int64_t Seconds) {
            return QDateTime::fromSecsSinceEpoch(Seconds).toString(
                QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        };
        QVERIFY2(w.Dialogs->RestoreQuestions[0].contains(time(1700000007)),
                 qPrintable(w.Dialogs->RestoreQuestions[0]));
        QVERIFY2(w.Dialogs->RestoreQuestions[1].contains(time(1700000000)),
                 qPrintable(w.Dialogs->RestoreQuestions[1]));
        w.Dialogs->RestoreChoices.push_back(TUserDialogs::TRestoreChoice::Restore);
        QVERIFY(w.Form->OpenFile(image));
        QCOMPARE(w.Form->Core().CurrentRegion(), region);
    }
};

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("polychar"));
    QApplication::setApplicationName(QStringLiteral("polychar-editor"));
    BuildCRC32Table();
    if (argc == 3 && qstrcmp(argv[1], "--edit-then-wait") == 0)
        return EditThenWait(QString::fromLocal8Bit(argv[2]));
    RecoveryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "recovery_test.moc"
