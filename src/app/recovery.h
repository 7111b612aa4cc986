#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/recovery_file.h"

class QLockFile;
class QMenu;
class TForm1;
class TUserDialogs;

// Keeps a recovery file for the open image while it has unsaved edits, and offers the one left
// behind by a crash when its image is opened again (all of them, newest first, but none that a
// live window still keeps).
//
// The file lives in QStandardPaths::AppDataLocation/recovery, one per window, image path and
// state on disk (its name comes from all three), written through the core's atomic save at most
// DebounceMs after the last change of the history. Saving deletes it, and so does the end of
// the edits it keeps: another image opened after "Discard", or the window closed. A file that
// does not decode is reported once and left alone.
class TRecoveryKeeper : public QObject {
    Q_OBJECT
public:
    static constexpr int DebounceMs = 1000;
    // The label of the history entry a restore makes.
    static constexpr const char* RestoreLabel = "Restore Unsaved Changes";

    TRecoveryKeeper(TForm1& Form, TUserDialogs& Dialogs);
    ~TRecoveryKeeper() override;

    static QString Folder();

    // The history moved: (re)start the debounce.
    void Touch();
    // Writes the recovery file now when the image has unsaved edits, deletes it when not.
    void WriteNow();
    // A file was opened: its bytes are the new base; offers what was recovered for its path.
    void ImageOpened();
    // The image was saved as Written (the bytes now on disk, the checksum corrected when asked):
    // they are the new base, the recovery file goes.
    void ImageSaved(const std::vector<uint8_t>& Written);
    // The user agreed to drop the unsaved edits. The recovery file stays until they are really
    // gone (another image opened, the window closed): an open that is refused or cancelled
    // leaves them in the window, still unsaved.
    void Discard();
    // "Save changes?" is asked again: the earlier agreement no longer holds.
    void KeepEdits();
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

    TForm1& FForm;
    TUserDialogs& FDialogs;
    QTimer FTimer;
    uint64_t FBaseSize = 0;
    uint32_t FBaseCrc = 0;
    QString FWritten;
    std::unique_ptr<QLockFile> FLock;  // on FWritten
    QString FWindowToken;
    bool FDiscarded = false;
    QSet<QString> FReported;
};
