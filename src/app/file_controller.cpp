#include "app/file_controller.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "app/editor_document.h"
#include "app/editor_settings.h"
#include "app/file_names.h"
#include "model/image_file.h"

namespace {
const QString NoImageMessage =
    QStringLiteral("No ROM file is open, so there is nothing to save.\nOpen a ROM file first.");

// The one local file a drag carries; empty when it carries several, or anything else.
QString DroppedFile(const QMimeData* Data) {
    if (!Data || !Data->hasUrls())
        return {};
    const QList<QUrl> urls = Data->urls();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile())
        return {};
    return urls.constFirst().toLocalFile();
}
}  // namespace

TFileController::TFileController(QWidget* Window, TEditorDocument& Document, TFileDialogs& Dialogs)
    : QObject(Window), FWindow(Window), FDocument(Document), FDialogs(Dialogs) {
    Window->setAcceptDrops(true);
    Window->installEventFilter(this);
}

void TFileController::Open() {
    if (!ConfirmCloseImage())
        return;
    FDialogs.StartIn(StartFolder());
    const QString path = FDialogs.OpenFileName(FWindow);
    if (!path.isEmpty())
        OpenFile(path);
}

bool TFileController::OpenFile(const QString& Path) {
    // Read first: a file that cannot be read changes nothing, not even the current file name.
    TImageRead read = ReadImageFile(LocalPath(Path));
    switch (read.Result) {
        case TImageRead::TResult::Unreadable:
            FDialogs.ShowError(FWindow, QStringLiteral("Cannot open file \"%1\".\n%2")
                                            .arg(Shown(Path), QString::fromStdString(read.Reason)));
            return false;
        case TImageRead::TResult::Refused:
            // Not the game's image: the message the original gives, and nothing changes.
            FDialogs.ShowMessage(FWindow,
                                 QString::fromStdString(read.Reason)
                                     .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            return false;
        case TImageRead::TResult::Opened:
            break;
    }
    TDiskState disk;
    disk.Remember(Path, read.Bytes);
    if (!FDocument.Open(std::move(read.Bytes), Path))
        return false;
    FDisk = disk;
    return true;
}

bool TFileController::OpenFileAskingFirst(const QString& Path) {
    return ConfirmCloseImage() && OpenFile(Path);
}

bool TFileController::Save() {
    if (!FDocument.HasImage()) {
        FDialogs.ShowMessage(FWindow, NoImageMessage);
        return false;
    }
    const QString current = FDocument.FilePath();
    return current.isEmpty() ? SaveAs() : SaveTo(current);
}

bool TFileController::SaveAs() {
    // Without an image there are no bytes worth writing over the file the user would choose.
    if (!FDocument.HasImage()) {
        FDialogs.ShowMessage(FWindow, NoImageMessage);
        return false;
    }
    FDialogs.StartIn(StartFolder());
    const QString path = FDialogs.SaveFileName(FWindow);
    return !path.isEmpty() && SaveTo(path);
}

bool TFileController::SaveTo(const QString& Path) {
    // Another program or editor window wrote the file since: its work is not replaced unasked.
    if (FDisk.ChangedSince(Path) &&
        !FDialogs.AskReplaceChangedFile(
            FWindow,
            QStringLiteral("The file has changed on disk since it was opened. Replace it?")))
        return false;
    const std::optional<TImageSaveFailure> failure = FDocument.Save(Path);
    if (!failure) {
        std::vector<uint8_t> fixed;
        FDisk.Remember(Path, FDocument.BytesToSave(fixed));
        return true;
    }
    QString text = QStringLiteral("Cannot save file \"%1\".\n%2")
                       .arg(Shown(Path), QString::fromStdString(failure->Reason));
    if (failure->Step == TImageSaveFailure::TStep::Backup)
        text += QStringLiteral("\nThe file was not changed.");
    FDialogs.ShowError(FWindow, text);
    return false;
}

bool TFileController::ConfirmCloseImage() {
    if (!FDocument.IsModified())
        return true;
    switch (FDialogs.AskSaveChangesTo(FWindow, FDocument.FilePath())) {
        case TFileDialogs::TSaveChoice::Save:
            return Save();
        case TFileDialogs::TSaveChoice::Discard:
            FDocument.DiscardChanges();
            return true;
        case TFileDialogs::TSaveChoice::Cancel:
            break;
    }
    return false;
}

bool TFileController::Close() {
    if (!ConfirmCloseImage())
        return false;
    FDocument.Close();
    return true;
}

QString TFileController::StartFolder() const {
    const QString path = FDocument.FilePath();
    return path.isEmpty() ? EditorSettings::LastFolder() : QFileInfo(path).absolutePath();
}

bool TFileController::eventFilter(QObject* Watched, QEvent* Event) {
    // What is not one local file goes on to the window, which ignores it.
    if (Watched != FWindow || (Event->type() != QEvent::DragEnter && Event->type() != QEvent::Drop))
        return false;
    auto* drop = static_cast<QDropEvent*>(Event);
    const QString path = DroppedFile(drop->mimeData());
    if (path.isEmpty())
        return false;
    drop->acceptProposedAction();
    // The drag's source waits for the drop to return: ask "Save changes?" after it has.
    if (Event->type() == QEvent::Drop)
        QTimer::singleShot(0, this, [this, path] { OpenFileAskingFirst(path); });
    return true;
}
