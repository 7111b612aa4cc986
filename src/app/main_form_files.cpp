/*
 * Moves images between disk and the session, and guards unsaved edits on the way. Opening reads
 * the bytes, offers them to the session and only then updates the window's own state. Both save
 * commands end in SaveTo, which writes the file before telling the session and the recovery
 * keeper. Opening from the dialog and closing the window first pass through ConfirmDropChanges,
 * which may itself run a save.
 */
#include <QCloseEvent>

#include "app/file_names.h"
#include "app/main_form.h"
#include "app/recovery.h"
#include "app/tool_bar.h"
#include "model/editing_session.h"
#include "rom/file_io.h"

namespace {
const QString NoImageMessage =
    QStringLiteral("No ROM file is open, so there is nothing to save.\nOpen a ROM file first.");
}  // namespace

void TForm1::btnOpenRomClick() {
    if (!ConfirmDropChanges())
        return;
    FDialogs->StartIn(StartFolder());
    const QString path = FDialogs->OpenFileName(this);
    if (!path.isEmpty())
        OpenFile(path);
}

// Asks nothing about unsaved edits, so a caller that may have some must call ConfirmDropChanges
// first.
bool TForm1::OpenFile(const QString& Path) {
    // Read first: a file that cannot be read changes nothing, not even the current file name.
    std::vector<uint8_t> bytes;
    std::string error;
    if (!ReadFileBytes(LocalPath(Path), bytes, error)) {
        FDialogs->ShowError(this, QStringLiteral("Cannot open file \"%1\".\n%2")
                                      .arg(Shown(Path), QString::fromStdString(error)));
        return false;
    }
    // A refused image is reported by the session and leaves everything as it was.
    TDiskState disk;
    // Taken before the bytes are moved away, and kept in a local so that a refused image leaves
    // FDisk describing the file still open.
    disk.Remember(Path, bytes);
    if (!FSession->OpenImage(std::move(bytes), Path.toStdString()))
        return false;
    FDisk = disk;
    tlb1->EnableAll();
    UpdateButtonsState();
    FRecovery->ImageOpened();
    NoteFileUsed(Path);
    return true;
}

void TForm1::tbSaveFileClick() {
    SaveCurrentFile();
}

void TForm1::btnSaveROMClick() {
    SaveAs();
}

bool TForm1::SaveCurrentFile() {
    if (!FSession->HasImage()) {
        FDialogs->ShowMessage(this, NoImageMessage);
        return false;
    }
    const QString current = QString::fromStdString(FSession->RomFileName());
    return current.isEmpty() ? SaveAs() : SaveTo(current);
}

bool TForm1::SaveAs() {
    // Without an image there are no bytes worth writing over the file the user would choose.
    if (!FSession->HasImage()) {
        FDialogs->ShowMessage(this, NoImageMessage);
        return false;
    }
    FDialogs->StartIn(StartFolder());
    const QString path = FDialogs->SaveFileName(this);
    return !path.isEmpty() && SaveTo(path);
}

bool TForm1::SaveTo(const QString& Path) {
    // Another program or editor window wrote the file since: its work is not replaced unasked.
    if (FDisk.ChangedSince(Path) &&
        !FDialogs->AskReplaceChangedFile(
            this, QStringLiteral("The file has changed on disk since it was opened. Replace it?")))
        return false;
    // Must come before the write, while the old contents are still on disk; a failed backup
    // cancels the save.
    if (!BackUpBeforeSave(Path))
        return false;
    std::string error;
    std::vector<uint8_t> fixed;
    // May refer to fixed or to the session's own image, so fixed has to live until the last use of
    // written.
    const std::vector<uint8_t>& written = BytesToSave(fixed);
    if (!SaveFileAtomically(LocalPath(Path), written, error)) {
        FDialogs->ShowError(this, QStringLiteral("Cannot save file \"%1\".\n%2")
                                      .arg(Shown(Path), QString::fromStdString(error)));
        return false;
    }
    // Remembers the bytes written, which differ from the session's image when the checksum was
    // fixed.
    FDisk.Remember(Path, written);
    FSession->MarkSaved(Path.toStdString());
    FRecovery->ImageSaved(written);
    emit HistoryChanged();
    NoteFileUsed(Path);
    return true;
}

// True means the caller may replace or drop the image. A save that fails or is cancelled gives
// false, just as Cancel does, so the edits stay open.
bool TForm1::ConfirmDropChanges() {
    FRecovery->KeepEdits();
    if (!FSession->IsModified())
        return true;
    switch (FDialogs->AskSaveChangesTo(this, QString::fromStdString(FSession->RomFileName()))) {
        case TUserDialogs::TSaveChoice::Save:
            return SaveCurrentFile();
        case TUserDialogs::TSaveChoice::Discard:
            FRecovery->Discard();
            return true;
        case TUserDialogs::TSaveChoice::Cancel:
            break;
    }
    return false;
}

void TForm1::closeEvent(QCloseEvent* Event) {
    if (ConfirmDropChanges()) {
        FRecovery->Closing();
        Event->accept();
    } else {
        Event->ignore();
    }
}
