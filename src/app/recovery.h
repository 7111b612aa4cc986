#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <vector>

#include "model/recovery_file.h"

class QMenu;
class TForm1;
class TUserDialogs;

// Keeps a recovery file for the open image while it has unsaved edits, and offers the one left
// behind by a crash when its image is opened again.
//
// The file lives in QStandardPaths::AppDataLocation/recovery, one per image path and state on
// disk (its name comes from both), written through the core's atomic save at most
// DebounceMs after the last change of the history. Saving, "Discard" and closing with no
// unsaved edits delete it. Files that do not decode are reported once per run, all in one box
// that offers to delete them; otherwise they are left alone. When the folder cannot be made,
// the user is told once that crash recovery is off.
class TRecoveryKeeper : public QObject {
    Q_OBJECT
public:
    static constexpr int DebounceMs = 1000;
    // The label of the history entry a restore makes.
    static constexpr const char* RestoreLabel = "Restore Unsaved Changes";

    TRecoveryKeeper(TForm1& Form, TUserDialogs& Dialogs);

    static QString Folder();
    // The recovery file for ImagePath in the state whose size and CRC-32 are given.
    static QString FileFor(const QString& ImagePath, uint32_t ImageCrc32);

    // The history moved: (re)start the debounce.
    void Touch();
    // Writes the recovery file now when the image has unsaved edits, deletes it when not.
    void WriteNow();
    // A file was opened: its bytes are the new base; offers what was recovered for its path.
    void ImageOpened();
    // The image was saved: its bytes are the new base, the recovery file goes.
    void ImageSaved();
    // The user dropped the unsaved edits.
    void Discard();
    // The window closes.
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
};
