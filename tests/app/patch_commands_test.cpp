// The More menu's "Create Patch...", "Fix internal checksum on save" and "Keep a backup when
// saving": chosen from the menu with the pointer, answered through scripted dialogs.

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "app/tool_bar.h"
#include "app_test_support.h"
#include "model/character_document.h"
#include "patch/patch_file.h"
#include "rom/snes_checksum.h"

// Drives a shown TForm1 with mouse clicks and judges the outcome by comparing bytes on disk with
// the image held in Core().Rom(). EditedWindow gives most tests their start: a sample file in the
// current temporary directory and a window whose image already differs from it. Dialog answers are
// queued in window.Dialogs before the click that needs them, and the same object collects the
// errors checked afterwards. Tests share only the settings store and the directory, and init
// renews both, so no test depends on another having run.
class TPatchCommandsTest : public QObject {
    Q_OBJECT

private:
    // Replaced in init, which deletes the previous test's directory and files. FSettingsDir
    // instead lives as long as the test object, because the settings paths point into it.
    std::unique_ptr<QTemporaryDir> FDir;
    QTemporaryDir FSettingsDir;

    // Valid only once init has set FDir. It builds a name and creates nothing, so it can also name
    // a file that must not exist.
    QString Path(const QString& Name) const { return FDir->filePath(Name); }

    // Opens the More menu with a click on its button and clicks Item in it.
    static void Choose(TForm1& Form, QAction* Item) {
        // Queued before the click because a tool button's popup menu runs its own event loop
        // inside that click; a statement placed after it would run only once the menu had closed.
        // With Form as context, the callback is dropped if the form is destroyed first.
        QTimer::singleShot(0, &Form, [&Form, Item] {
            QMenu* menu = MoreMenu(Form);
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(Item).center());
        });
        QTest::mouseClick(tlb1(Form)->tbMore, Qt::LeftButton);
    }

    // A window with the sample image opened from Path("image.smc") and one edit made.
    TWindow EditedWindow() {
        TWindow window = ShowWindow();
        // QVERIFY expands to a plain return, which cannot be used in a function returning a
        // TWindow, so a failed setup aborts the run instead.
        if (!WriteBytes(Path("image.smc"), BuildSampleRom()))
            qFatal("cannot write the test image");
        if (!window.Form->OpenFile(Path("image.smc")))
            qFatal("the test image was refused");
        QTest::mouseClick(btnShiftLeft(*window.Form), Qt::LeftButton);
        return window;
    }

private slots:
    // Runs once, before the first init. The names must be set by then, since init's
    // default-constructed QSettings finds its store through them.
    void initTestCase() {
        // Settings of this test's own, never the user's.
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, FSettingsDir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, FSettingsDir.path());
        QCoreApplication::setOrganizationName(QStringLiteral("polychar-test"));
        QCoreApplication::setApplicationName(QStringLiteral("patch-commands-test"));
    }

    // Runs before every test and every data row, so the bps and ips rows get separate directories.
    // Without the clear, the backup option switched off in SettingsAreRemembered would carry over
    // and BackupBeforeTheFirstSave would find no .bak file.
    void init() {
        QSettings().clear();
        FDir = std::make_unique<QTemporaryDir>();
    }

    void ItemsAndDefaults() {
        TWindow window = ShowWindow();
        TForm1& form = *window.Form;
        QCOMPARE(actCreatePatch(form)->text(), QStringLiteral("Create Patch..."));
        QCOMPARE(actFixChecksumOnSave(form)->text(),
                 QStringLiteral("Fix internal checksum on save"));
        QCOMPARE(actKeepBackup(form)->text(), QStringLiteral("Keep a backup when saving"));
        for (QAction* item :
             {actCreatePatch(form), actFixChecksumOnSave(form), actKeepBackup(form)})
            QVERIFY(MoreMenu(form)->actions().contains(item));
        QVERIFY(actFixChecksumOnSave(form)->isCheckable() &&
                !actFixChecksumOnSave(form)->isChecked());
        QVERIFY(actKeepBackup(form)->isCheckable() && actKeepBackup(form)->isChecked());
    }

    void SettingsAreRemembered() {
        {
            // The scope destroys the first window before the second is shown, so the second can
            // take its state only from what was stored. Both options are moved away from their
            // defaults, so defaults alone cannot pass.
            TWindow window = ShowWindow();
            Choose(*window.Form, actFixChecksumOnSave(*window.Form));
            Choose(*window.Form, actKeepBackup(*window.Form));
            QVERIFY(actFixChecksumOnSave(*window.Form)->isChecked());
            QVERIFY(!actKeepBackup(*window.Form)->isChecked());
        }
        TWindow again = ShowWindow();
        QVERIFY(actFixChecksumOnSave(*again.Form)->isChecked());
        QVERIFY(!actKeepBackup(*again.Form)->isChecked());
    }

    void CreatePatch_data() {
        QTest::addColumn<QString>("Name");
        QTest::newRow("bps") << QStringLiteral("edit.bps");
        QTest::newRow("ips") << QStringLiteral("edit.ips");
    }

    // The patch holds the unsaved edit: applied to the original it gives the window's image.
    void CreatePatch() {
        QFETCH(QString, Name);
        TWindow window = EditedWindow();
        const std::vector<uint8_t> original = ReadBytes(Path("image.smc"));
        // Guards the test itself: if the edit had changed nothing, an empty patch would pass too.
        QVERIFY(window.Form->Core().Rom().Bytes() != original);
        window.Dialogs->OriginalAnswers.push_back(Path("image.smc"));
        window.Dialogs->PatchAnswers.push_back(Path(Name));
        Choose(*window.Form, actCreatePatch(*window.Form));
        QVERIFY(window.Dialogs->Errors.isEmpty() && window.Dialogs->Messages.isEmpty());
        const std::vector<uint8_t> patch = ReadBytes(Path(Name));
        // IPS files begin with "PATCH" and BPS files with "BPS1", so the first byte shows that the
        // format followed the file name's extension. An empty file yields 0 and fails without
        // being indexed.
        QCOMPARE(patch.empty() ? 0 : patch[0], Name.endsWith(QStringLiteral(".ips")) ? 'P' : 'B');
        std::vector<uint8_t> result;
        std::string reason;
        QVERIFY2(ApplyPatch(original, patch, result, reason), reason.c_str());
        QVERIFY(result == window.Form->Core().Rom().Bytes());
        // Creating a patch does not count as saving: the edit stays pending and the file on disk
        // is untouched.
        QVERIFY(window.Form->Core().IsModified());
        QCOMPARE(ReadBytes(Path("image.smc")), original);
    }

    void CreatePatchFromUnreadableOriginal() {
        TWindow window = EditedWindow();
        window.Dialogs->OriginalAnswers.push_back(Path("missing.smc"));
        window.Dialogs->PatchAnswers.push_back(Path("edit.bps"));
        Choose(*window.Form, actCreatePatch(*window.Form));
        QCOMPARE(window.Dialogs->Errors.size(), 1);
        QVERIFY(window.Dialogs->Errors[0].startsWith(QStringLiteral("Cannot open file")));
        QVERIFY(!QFile::exists(Path("edit.bps")));
    }

    // The first save over a file keeps its old bytes in NAME.bak; later saves leave that alone.
    void BackupBeforeTheFirstSave() {
        TWindow window = EditedWindow();
        const std::vector<uint8_t> original = ReadBytes(Path("image.smc"));
        QTest::mouseClick(tlb1(*window.Form)->tbSaveFile, Qt::LeftButton);
        QCOMPARE(ReadBytes(Path("image.smc.bak")), original);
        const std::vector<uint8_t> firstSave = ReadBytes(Path("image.smc"));
        QVERIFY(firstSave == window.Form->Core().Rom().Bytes());
        // A second edit makes the next save write new bytes. Had that save renewed the backup, it
        // would hold firstSave instead of the original.
        QTest::mouseClick(btnShiftUp(*window.Form), Qt::LeftButton);
        QTest::mouseClick(tlb1(*window.Form)->tbSaveFile, Qt::LeftButton);
        QCOMPARE(ReadBytes(Path("image.smc.bak")), original);
        QVERIFY(ReadBytes(Path("image.smc")) == window.Form->Core().Rom().Bytes());
        QVERIFY(window.Dialogs->Errors.isEmpty());
    }

    void NoBackupWhenOff() {
        TWindow window = EditedWindow();
        // The option starts on after init's clear, so one choice turns it off.
        Choose(*window.Form, actKeepBackup(*window.Form));
        QTest::mouseClick(tlb1(*window.Form)->tbSaveFile, Qt::LeftButton);
        QVERIFY(!QFile::exists(Path("image.smc.bak")));
        QVERIFY(ReadBytes(Path("image.smc")) == window.Form->Core().Rom().Bytes());
    }

    // A backup that cannot be written stops the save: the file keeps its bytes.
    void FailedBackupStopsTheSave() {
        TWindow window = EditedWindow();
        const std::vector<uint8_t> original = ReadBytes(Path("image.smc"));
        // A directory occupying the backup's name blocks the write without relying on file
        // permissions.
        QVERIFY(QDir(FDir->path()).mkdir(QStringLiteral("image.smc.bak")));
        QTest::mouseClick(tlb1(*window.Form)->tbSaveFile, Qt::LeftButton);
        QCOMPARE(window.Dialogs->Errors.size(), 1);
        QVERIFY2(window.Dialogs->Errors[0].contains(QStringLiteral("image.smc.bak")),
                 qPrintable(window.Dialogs->Errors[0]));
        QVERIFY(window.Dialogs->Errors[0].contains(QStringLiteral("The file was not changed.")));
        QCOMPARE(ReadBytes(Path("image.smc")), original);
        // Still modified, so the edit is not taken as saved.
        QVERIFY(window.Form->Core().IsModified());
    }

    // With the setting on, the saved file's checksum is right; only those four bytes and the
    // character region differ from the image in the window, which itself stays as edited.
    void FixChecksumOnSave() {
        TWindow window = EditedWindow();
        Choose(*window.Form, actFixChecksumOnSave(*window.Form));
        const std::vector<uint8_t> inWindow = window.Form->Core().Rom().Bytes();
        TSnesChecksum before;
        QVERIFY(ReadSnesChecksum(inWindow, false, before));
        // The checksum must be wrong beforehand, or the match after saving would prove nothing.
        QVERIFY(!before.Matches());
        QTest::mouseClick(tlb1(*window.Form)->tbSaveFile, Qt::LeftButton);
        const std::vector<uint8_t> saved = ReadBytes(Path("image.smc"));
        TSnesChecksum after;
        QVERIFY(ReadSnesChecksum(saved, false, after));
        QVERIFY(after.Matches());
        QCOMPARE(saved.size(), inWindow.size());
        // The equal sizes checked above keep inWindow[i] in range. The accepted span runs from the
        // complement's first byte through the checksum's second; a difference elsewhere fails and
        // reports its offset in hex.
        for (size_t i = 0; i < saved.size(); ++i)
            if (saved[i] != inWindow[i])
                QVERIFY2(i >= SnesHeader::ComplementOffset && i < SnesHeader::ChecksumOffset + 2,
                         qPrintable(QString::number(i, 16)));
        QVERIFY(window.Form->Core().Rom().Bytes() == inWindow);
    }

    // FixChecksumOnSave shows that this same edited image has a mismatched checksum, so a
    // correction made here would break the equality.
    void ChecksumLeftAloneWhenOff() {
        TWindow window = EditedWindow();
        QTest::mouseClick(tlb1(*window.Form)->tbSaveFile, Qt::LeftButton);
        QVERIFY(ReadBytes(Path("image.smc")) == window.Form->Core().Rom().Bytes());
    }
};

QTEST_MAIN(TPatchCommandsTest)
#include "patch_commands_test.moc"
