#pragma once

#include <QString>

class QWidget;

// The questions and messages the window puts to the user. The window talks to the user only
// through this, so tests can answer with a script.
class TUserDialogs {
public:
    enum class TSaveChoice { Save, Discard, Cancel };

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
};

// The real dialogs: modal message boxes and the platform's file dialogs, filtered to
// "SNES ROM Files (*.smc)" with ".smc" appended to a name typed without an extension.
class TQtUserDialogs : public TUserDialogs {
public:
    void ShowMessage(QWidget* Parent, const QString& Text) override;
    void ShowError(QWidget* Parent, const QString& Text) override;
    QString OpenFileName(QWidget* Parent) override;
    QString SaveFileName(QWidget* Parent) override;
    TSaveChoice AskSaveChanges(QWidget* Parent) override;
    QString OriginalImageFileName(QWidget* Parent) override;
    QString PatchFileName(QWidget* Parent) override;
};
