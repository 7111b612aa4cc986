#pragma once

#include <QObject>
#include <QString>

#include "app/disk_state.h"
#include "app/message_dialogs.h"

class TEditorDocument;

// The questions of Open, Save As and "Save changes?".
class TFileDialogs : public virtual TMessageDialogs {
public:
    enum class TSaveChoice { Save, Discard, Cancel };
    // The chosen path, or empty when the user cancelled.
    virtual QString OpenFileName(QWidget* Parent) = 0;
    virtual QString SaveFileName(QWidget* Parent) = 0;
    // "Save changes?" before the image held now is dropped.
    virtual TSaveChoice AskSaveChanges(QWidget* Parent) = 0;
    // The same question about the image read from FileName (empty when it has none).
    virtual TSaveChoice AskSaveChangesTo(QWidget* Parent, const QString& FileName) {
        (void)FileName;
        return AskSaveChanges(Parent);
    }
    // The folder the next file dialog starts in (empty: wherever the platform likes).
    virtual void StartIn(const QString& Folder) { (void)Folder; }
    // Save found the file changed on disk since it was opened or last saved: true replaces
    // it. The default is the box's default, No.
    virtual bool AskReplaceChangedFile(QWidget*, const QString&) { return false; }
};

// Open, Save, Save As, "Save changes?" before the image is dropped or the window closes, and
// a local file dropped on the window, which opens as Open does.
class TFileController : public QObject {
    Q_OBJECT
public:
    TFileController(QWidget* Window, TEditorDocument& Document, TFileDialogs& Dialogs);

    // The Open button: "Save changes?", the dialog, then OpenFile.
    void Open();
    // Opens Path as Open does after its dialog; false when the file was refused or unreadable
    // (the user was told why and nothing changed).
    bool OpenFile(const QString& Path);
    // Asks "Save changes?" first, then opens Path (recent files, recovered files, drops).
    bool OpenFileAskingFirst(const QString& Path);
    bool Save();
    bool SaveAs();
    // Asks "Save changes?" when the image was changed; false when the user keeps it.
    bool ConfirmCloseImage();
    // The window may close (asked first); recovery is told.
    bool Close();

protected:
    // Drops on the window.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    bool SaveTo(const QString& Path);
    // Where the file dialogs start: the current file's folder, else the last one used.
    QString StartFolder() const;

    QWidget* FWindow;
    TEditorDocument& FDocument;
    TFileDialogs& FDialogs;
    TDiskState FDisk;  // the current file as this window last read or wrote it
};
