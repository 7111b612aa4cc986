/*
 * Adds the patch command and two save settings to a menu. The settings live in checkable actions:
 * their state is loaded from QSettings at the start, written back on each toggle, and pushed into
 * the document by ApplySaveOptions. CreatePatch reads the chosen original from disk and compares
 * it with the bytes the document would save, so the options handed over earlier also shape the
 * patch.
 */
#include "app/patch_controller.h"

#include <QAction>
#include <QMenu>
#include <QSettings>
#include <QWidget>

#include "app/editor_document.h"
#include "app/file_names.h"
#include "patch/copier_header.h"
#include "patch/patch_file.h"
#include "rom/file_io.h"

namespace {
const QString FixChecksumKey = QStringLiteral("saving/fixChecksum");
const QString KeepBackupKey = QStringLiteral("saving/keepBackup");

// A checkable item that starts as remembered and remembers every change.
QAction* AddSetting(QMenu* Menu, const QString& Text, const char* Name, const QString& Key,
                    bool Default) {
    QAction* action = Menu->addAction(Text);
    action->setObjectName(QString::fromLatin1(Name));
    action->setCheckable(true);
    // Set before the connection below, so restoring the value does not write it back. Without a
    // stored value the item takes Default.
    action->setChecked(QSettings().value(Key, Default).toBool());
    // Key is captured by copy because the lambda outlives this call.
    QObject::connect(action, &QAction::toggled, action,
                     [Key](bool On) { QSettings().setValue(Key, On); });
    return action;
}
}  // namespace

TPatchController::TPatchController(QWidget* Window, QMenu* More, TEditorDocument& Document,
                                   TPatchDialogs& Dialogs)
    : QObject(Window), FWindow(Window), FDocument(Document), FDialogs(Dialogs) {
    More->addSeparator();
    QAction* create = More->addAction(QStringLiteral("Create Patch..."));
    create->setObjectName(QStringLiteral("actCreatePatch"));
    connect(create, &QAction::triggered, this, &TPatchController::CreatePatch);
    More->addSeparator();
    // The checksum fix is the one change outside the characters, so it is off until asked for.
    FFixChecksum = AddSetting(More, QStringLiteral("Fix internal checksum on save"),
                              "actFixChecksumOnSave", FixChecksumKey, false);
    FKeepBackup = AddSetting(More, QStringLiteral("Keep a backup when saving"), "actKeepBackup",
                             KeepBackupKey, true);
    // ApplySaveOptions reads the actions, not QSettings, so it does not depend on whether the
    // storing handler ran first.
    connect(FFixChecksum, &QAction::toggled, this, &TPatchController::ApplySaveOptions);
    connect(FKeepBackup, &QAction::toggled, this, &TPatchController::ApplySaveOptions);
    // The restored states were set before these connections, so the document needs this first call
    // to get them.
    ApplySaveOptions();
}

void TPatchController::ApplySaveOptions() {
    FDocument.SetSaveOptions(
        {.Backup = FKeepBackup->isChecked(), .FixChecksum = FFixChecksum->isChecked()});
}

// Each early return comes before the write, so a cancelled question or a failure up to there
// leaves the patch file untouched.
void TPatchController::CreatePatch() {
    if (!FDocument.HasImage()) {
        FDialogs.ShowMessage(FWindow, QStringLiteral("No ROM file is open, so there is nothing "
                                                     "to compare.\nOpen a ROM file first."));
        return;
    }
    const QString originalPath = FDialogs.OriginalImageFileName(FWindow);
    if (originalPath.isEmpty())
        return;
    std::vector<uint8_t> original;
    std::string error;
    if (!ReadFileBytes(LocalPath(originalPath), original, error)) {
        FDialogs.ShowError(FWindow, QStringLiteral("Cannot open file \"%1\".\n%2")
                                        .arg(Shown(originalPath), QString::fromStdString(error)));
        return;
    }
    // Asked only after the original could be read, so an unreadable file is reported before the
    // user picks a destination.
    const QString patchPath = FDialogs.PatchFileName(FWindow);
    if (patchPath.isEmpty())
        return;
    // The patch gives what Save would write now: unsaved edits, and the checksum when on. Of
    // headered images it is the patch without the headers, as polychar diff writes it.
    const TPatchFormat format =
        PatchFormatOfFile(patchPath.toStdString()).value_or(TPatchFormat::Bps);
    std::vector<uint8_t> fixed, patch;
    if (!MakeImagePatch(format, original, FDocument.BytesToSave(fixed), false, patch, error)) {
        FDialogs.ShowMessage(FWindow, QStringLiteral("Cannot create the patch \"%1\".\n%2")
                                          .arg(Shown(patchPath), QString::fromStdString(error)));
        return;
    }
    if (!SaveFileAtomically(LocalPath(patchPath), patch, error))
        FDialogs.ShowError(FWindow, QStringLiteral("Cannot save file \"%1\".\n%2")
                                        .arg(Shown(patchPath), QString::fromStdString(error)));
}
