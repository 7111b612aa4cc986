#pragma once

#include <QObject>
#include <QString>

#include "app/message_dialogs.h"

class QAction;
class QMenu;
class TEditorDocument;

// The questions of "Create Patch...".
class TPatchDialogs : public virtual TMessageDialogs {
public:
    // The original, unmodified image, then where the patch goes (its extension, .ips or .bps,
    // picks the format); empty when the user cancelled.
    virtual QString OriginalImageFileName(QWidget* Parent) = 0;
    virtual QString PatchFileName(QWidget* Parent) = 0;
};

// "Create Patch...", and the two settings of how Save writes: "Fix internal checksum on save"
// (off until chosen) and "Keep a backup when saving" (on until chosen off), both remembered
// across runs and handed to the document's save options.
class TPatchController : public QObject {
    Q_OBJECT
public:
    TPatchController(QWidget* Window, QMenu* More, TEditorDocument& Document,
                     TPatchDialogs& Dialogs);

private:
    void CreatePatch();
    void ApplySaveOptions();

    QWidget* FWindow;
    TEditorDocument& FDocument;
    TPatchDialogs& FDialogs;
    QAction* FFixChecksum;
    QAction* FKeepBackup;
};
