#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The Open and Save As dialogs' filters, the original one first.
QStringList RomFileFilters();

// The questions and messages the window puts to the user. The window talks to the user only
// through this, so tests can answer with a script.
class TUserDialogs {
public:
    enum class TSaveChoice { Save, Discard, Cancel };
    // Where a picture goes (its extension names the format, .png or .svg) and how many
    // pixels each view pixel becomes; an empty Path when the user cancelled.
    struct TExportChoice {
        QString Path;
        int Scale = 1;
    };

    virtual ~TUserDialogs() = default;
    // A plain box with the text and one OK button, no icon.
    virtual void ShowMessage(QWidget* Parent, const QString& Text) = 0;
    // A failure of the system (a file that cannot be read or written).
    virtual void ShowError(QWidget* Parent, const QString& Text) = 0;
    // The chosen path, or empty when the user cancelled.
    virtual QString OpenFileName(QWidget* Parent) = 0;
    virtual QString SaveFileName(QWidget* Parent) = 0;
    // "Save changes?" before the image held now is dropped.
    virtual TSaveChoice AskSaveChanges(QWidget* Parent) = 0;
    // "Create Patch...": the original, unmodified image, then where the patch goes (its
    // extension, .ips or .bps, picks the format); empty when the user cancelled.
    virtual QString OriginalImageFileName(QWidget* Parent) = 0;
    virtual QString PatchFileName(QWidget* Parent) = 0;
    // The same question about the image read from FileName (empty when it has none).
    virtual TSaveChoice AskSaveChangesTo(QWidget* Parent, const QString& FileName) {
        (void)FileName;
        return AskSaveChanges(Parent);
    }
    // The folder the next file dialog starts in (empty: wherever the platform likes).
    virtual void StartIn(const QString& Folder) { (void)Folder; }
    // The file and scale of an export; Title is the command's ("Export Picture").
    virtual TExportChoice ExportFileName(QWidget* Parent, const QString& Title) = 0;

    // Recovered unsaved changes (see recovery.h). Later: the box was closed without a choice,
    // so the recovery file stays and nothing is applied. The defaults keep the file untouched.
    enum class TRestoreChoice { Restore, Discard, Later };
    enum class TStaleChoice { KeepForLater, Discard };
    // Text: "Unsaved changes to NAME from DATE were recovered. Restore them?"
    virtual TRestoreChoice AskRestore(QWidget*, const QString&) { return TRestoreChoice::Later; }
    // The file changed on disk since: the changes cannot be applied to it.
    virtual TStaleChoice AskStaleRecovery(QWidget*, const QString&) {
        return TStaleChoice::KeepForLater;
    }
    // Save found the file changed on disk since it was opened or last saved: true replaces
    // it. The default is the box's default, No.
    virtual bool AskReplaceChangedFile(QWidget*, const QString&) { return false; }
};

// The real dialogs: modal message boxes and the platform's file dialogs, filtered to
// "SNES ROM Files (*.smc)" first (then *.smc and *.sfc, then all files) with ".smc" appended
// to a name typed without an extension.
class TQtUserDialogs : public TUserDialogs {
public:
    void ShowMessage(QWidget* Parent, const QString& Text) override;
    void ShowError(QWidget* Parent, const QString& Text) override;
    QString OpenFileName(QWidget* Parent) override;
    QString SaveFileName(QWidget* Parent) override;
    TSaveChoice AskSaveChanges(QWidget* Parent) override;
    QString OriginalImageFileName(QWidget* Parent) override;
    QString PatchFileName(QWidget* Parent) override;
    // A save dialog filtered to PNG or SVG (a name typed without an extension gets the chosen
    // filter's), then for a PNG a small dialog for the scale, 1 to 16.
    TExportChoice ExportFileName(QWidget* Parent, const QString& Title) override;
    TRestoreChoice AskRestore(QWidget* Parent, const QString& Text) override;
    TStaleChoice AskStaleRecovery(QWidget* Parent, const QString& Text) override;
    bool AskReplaceChangedFile(QWidget* Parent, const QString& Text) override;
    TSaveChoice AskSaveChangesTo(QWidget* Parent, const QString& FileName) override;
    void StartIn(const QString& Folder) override { FStartFolder = Folder; }

private:
    QString FStartFolder;
};
