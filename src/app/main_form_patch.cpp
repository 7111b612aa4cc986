/*
 * Makes patches and decides what a save writes and whether the old file is backed up first. Two
 * checkable menu items hold the choices and are stored in the settings. BytesToSave serves both
 * saving and patch creation, so a patch leads to the same bytes a save would write.
 * CreatePatchItems must run before a save or a patch, since the helpers read the items' checked
 * state.
 */
#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <algorithm>

#include "app/file_names.h"
#include "app/main_form.h"
#include "model/editing_session.h"
#include "patch/patch_file.h"
#include "rom/backup_file.h"
#include "rom/file_io.h"
#include "rom/snes_checksum.h"

namespace {
// These keys find the stored choices again; renaming one makes its item fall back to the default.
const QString FixChecksumKey = QStringLiteral("saving/fixChecksum");
const QString KeepBackupKey = QStringLiteral("saving/keepBackup");

// A checkable item that starts as remembered and remembers every change.
QAction* AddSetting(QMenu* Menu, const QString& Text, const char* Name, const QString& Key,
                    bool Default) {
    QAction* action = Menu->addAction(Text);
    action->setObjectName(QString::fromLatin1(Name));
    action->setCheckable(true);
    // Set before the connection below is made, so restoring the stored value does not write it
    // back.
    action->setChecked(QSettings().value(Key, Default).toBool());
    QObject::connect(action, &QAction::toggled, action,
                     [Key](bool On) { QSettings().setValue(Key, On); });
    return action;
}
}  // namespace

void TForm1::CreatePatchItems() {
    MoreMenu->addSeparator();
    actCreatePatch = MoreMenu->addAction(QStringLiteral("Create Patch..."));
    actCreatePatch->setObjectName(QStringLiteral("actCreatePatch"));
    connect(actCreatePatch, &QAction::triggered, this, [this] { CreatePatchClick(); });
    MoreMenu->addSeparator();
    // The checksum fix is the one change outside the characters, so it is off until asked for.
    actFixChecksumOnSave = AddSetting(MoreMenu, QStringLiteral("Fix internal checksum on save"),
                                      "actFixChecksumOnSave", FixChecksumKey, false);
    actKeepBackup = AddSetting(MoreMenu, QStringLiteral("Keep a backup when saving"),
                               "actKeepBackup", KeepBackupKey, true);
}

void TForm1::CreatePatchClick() {
    if (!FSession->HasImage()) {
        FDialogs->ShowMessage(this, QStringLiteral("No ROM file is open, so there is nothing to "
                                                   "compare.\nOpen a ROM file first."));
        return;
    }
    const QString originalPath = FDialogs->OriginalImageFileName(this);
    if (originalPath.isEmpty())
        return;
    std::vector<uint8_t> original;
    std::string error;
    // The original goes into a local buffer and is only compared; the open image and its file name
    // stay as they are.
    if (!ReadFileBytes(LocalPath(originalPath), original, error)) {
        FDialogs->ShowError(this, QStringLiteral("Cannot open file \"%1\".\n%2")
                                      .arg(Shown(originalPath), QString::fromStdString(error)));
        return;
    }
    const QString patchPath = FDialogs->PatchFileName(this);
    if (patchPath.isEmpty())
        return;
    // The patch gives what Save would write now: unsaved edits, and the checksum when on.
    const TPatchFormat format =
        PatchFormatOfFile(patchPath.toStdString()).value_or(TPatchFormat::Bps);
    // fixed must outlive the MakePatch call, because BytesToSave may return a reference to it.
    std::vector<uint8_t> fixed, patch;
    if (!MakePatch(format, original, BytesToSave(fixed), patch, error)) {
        FDialogs->ShowMessage(this, QStringLiteral("Cannot create the patch \"%1\".\n%2")
                                        .arg(Shown(patchPath), QString::fromStdString(error)));
        return;
    }
    if (!SaveFileAtomically(LocalPath(patchPath), patch, error))
        FDialogs->ShowError(this, QStringLiteral("Cannot save file \"%1\".\n%2")
                                      .arg(Shown(patchPath), QString::fromStdString(error)));
}

// True means the save may go on, whether a backup was made now, made earlier or not wanted.
bool TForm1::BackUpBeforeSave(const QString& Path) {
    if (!actKeepBackup->isChecked())
        return true;
    // The absolute path makes a relative and a full spelling of one file count as the same entry.
    const std::string key = LocalPath(QFileInfo(Path).absoluteFilePath());
    // Saving three times to one path calls KeepBackupOf only the first time, so later saves do not
    // back up this window's own output.
    if (std::find(FBackedUp.begin(), FBackedUp.end(), key) != FBackedUp.end())
        return true;
    std::string error;
    if (!KeepBackupOf(LocalPath(Path), error)) {
        FDialogs->ShowError(this, QStringLiteral("Cannot save file \"%1\".\n%2\nThe file was "
                                                 "not changed.")
                                      .arg(Shown(Path), QString::fromStdString(error)));
        return false;
    }
    // Recorded only after success, so a failed backup is tried again at the next save. Saves made
    // with the setting off are not recorded either.
    FBackedUp.push_back(key);
    return true;
}

// The result refers either to the session's image or to Fixed, so it is valid only while both live
// and the image is unchanged.
const std::vector<uint8_t>& TForm1::BytesToSave(std::vector<uint8_t>& Fixed) const {
    const std::vector<uint8_t>& image = FSession->Rom().Bytes();
    if (!actFixChecksumOnSave->isChecked())
        return image;
    // Works on a copy, so the open image keeps its own checksum bytes. When FixSnesChecksum
    // returns false the copy is ignored and the image is used as it stands.
    Fixed = image;
    return FixSnesChecksum(Fixed, FSession->HasCopierHeader()) ? Fixed : image;
}
