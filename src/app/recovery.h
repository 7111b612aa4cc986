#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/message_dialogs.h"
#include "model/recovery_file.h"

class QLockFile;
class QMenu;
class QWidget;
class TEditorDocument;
class TFileController;

// The questions about recovered unsaved changes. Later: the box was closed without a choice,
// so the recovery file stays and nothing is applied. The defaults keep the file untouched.
class TRecoveryDialogs : public virtual TMessageDialogs {
public:
    enum class TRestoreChoice { Restore, Discard, Later };
    enum class TStaleChoice { KeepForLater, Discard };
    // Text: "Unsaved changes to NAME from DATE were recovered. Restore them?"
    virtual TRestoreChoice AskRestore(QWidget*, const QString&) { return TRestoreChoice::Later; }
    // The file changed on disk since: the changes cannot be applied to it.
    virtual TStaleChoice AskStaleRecovery(QWidget*, const QString&) {
        return TStaleChoice::KeepForLater;
    }
    // Recovery files that cannot be used, listed in Text; true when the user chose to delete
    // them. The default keeps them.
    virtual bool AskDeleteDamagedRecovery(QWidget*, const QString&) { return false; }
};

// Keeps a recovery file for the open image while it has unsaved edits, and offers those left
// behind by a crash when its image is opened again (all of them, newest first, but none that a
// live window still keeps).
//
// The file lives in QStandardPaths::AppDataLocation/recovery, one per window, image path and
// state on disk (its name comes from all three), written through the core's atomic save at most
// DebounceMs after the last change of the history. Saving deletes it, and so does the end of
// the edits it keeps: another image opened after "Discard", or the window closed. Files that do
// not decode are reported once per run, all in one box that offers to delete them; otherwise
// they are left alone. When the folder cannot be made, the user is told once that crash recovery
// is off. It follows the document's signals, and adds "Recover Unsaved Changes" to the More menu,
// which lists the recovery files of other images.
class TRecoveryKeeper : public QObject {
    Q_OBJECT
public:
    static constexpr int DebounceMs = 1000;
    // The label of the history entry a restore makes.
    static constexpr const char* RestoreLabel = "Restore Unsaved Changes";

    TRecoveryKeeper(QWidget* Window, QMenu* More, TEditorDocument& Document,
                    TRecoveryDialogs& Dialogs, TFileController& Files);
    // How long after the last change the file is written (tests need not wait a second).
    void SetDebounce(int Ms) { FTimer.setInterval(Ms); }
    ~TRecoveryKeeper() override;

    static QString Folder();

    // The history moved: (re)start the debounce.
    void Touch();
    // Writes the recovery file now when the image has unsaved edits, deletes it when not.
    void WriteNow();
    // A file was opened: its bytes are the new base; offers what was recovered for its path.
    void ImageOpened();
    // The image was saved: the bytes written (the checksum corrected when asked), which are
    // what a later recovery is checked against, are the new base; the recovery file goes.
    void ImageSaved();
    // The user agreed to drop the unsaved edits. The recovery file stays until they are really
    // gone (another image opened, the window closed): an open that is refused or cancelled
    // leaves them in the window, still unsaved; a later edit takes the agreement back.
    void Discard();
    // The window closes: the edits it shows are saved, unchanged or dropped.
    void Closing();
    // The recovery file this window keeps now (empty when none).
    QString CurrentFile() const { return FWritten; }

    struct TFound {
        QString File;
        TRecoveryRecord Record;
    };
    // Every recovery file in the folder that decodes; those that do not go to Damaged as
    // "NAME: reason".
    static std::vector<TFound> Scan(QStringList* Damaged = nullptr);
    // Fills the "Recover Unsaved Changes" menu with the recovery files of other images.
    void FillMenu(QMenu* Menu);

private:
    // This window's recovery file for ImagePath in the state whose CRC-32 is given: a window
    // never writes another's, so two editors on one image both keep their edits.
    QString FileFor(const QString& ImagePath, uint32_t ImageCrc32) const;
    // Holds the lock beside File that tells other windows it is kept by a live one.
    void Own(const QString& File);
    // Another window (of this process or another) keeps File now.
    bool KeptByLiveWindow(const QString& File) const;
    void Offer();
    void ReportDamaged(const QStringList& Damaged);
    void Forget();
    QString ImagePath() const;

    QWidget* FWindow;
    TEditorDocument& FDocument;
    TRecoveryDialogs& FDialogs;
    TFileController& FFiles;
    QTimer FTimer;
    uint64_t FBaseSize = 0;
    uint32_t FBaseCrc = 0;
    QString FWritten;
    std::unique_ptr<QLockFile> FLock;  // on FWritten
    QString FWindowToken;
    bool FDiscarded = false;
    int FDiscardedAt = 0;  // the history position the edits were dropped at
};
