#pragma once

#include <QString>
#include <QStringList>

#include "app/desktop.h"
#include "app/file_controller.h"
#include "app/patch_controller.h"
#include "app/picture_controller.h"
#include "app/recovery.h"
#include "app/reference_controller.h"
#include "app/shape_controller.h"

// The Open and Save As dialogs' filters, the original one first.
QStringList RomFileFilters();

// Every question and message of the window's features, one interface each, and the screen
// they place windows on; the window hands each feature its own part.
class TUserDialogs : public TDesktop,
                     public TFileDialogs,
                     public TPatchDialogs,
                     public TExportDialogs,
                     public TRecoveryDialogs,
                     public TShapeDialogs,
                     public TReferenceDialogs {};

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
    bool AskDeleteDamagedRecovery(QWidget* Parent, const QString& Text) override;
    bool AskReplaceChangedFile(QWidget* Parent, const QString& Text) override;
    TSaveChoice AskSaveChangesTo(QWidget* Parent, const QString& FileName) override;
    void StartIn(const QString& Folder) override { FStartFolder = Folder; }
    // Each opens on the answer given last.
    std::optional<int> AskRotation(QWidget* Parent) override;
    std::optional<TScaleChoice> AskScale(QWidget* Parent) override;
    // An open dialog filtered to the formats Qt's image readers take.
    QString ReferencePictureFileName(QWidget* Parent) override;

private:
    QString FStartFolder;
    int FLastRotation = 0;
    TScaleChoice FLastScale;
};
