#pragma once

#include <QObject>
#include <QString>

#include "app/message_dialogs.h"

class QMenu;
class TEditorDocument;

// The question of the picture exports.
class TExportDialogs : public virtual TMessageDialogs {
public:
    // Where a picture goes (its extension names the format, .png or .svg) and how many
    // pixels each view pixel becomes; an empty Path when the user cancelled.
    struct TExportChoice {
        QString Path;
        int Scale = 1;
    };
    // The file and scale of an export; Title is the command's ("Export Picture").
    virtual TExportChoice ExportFileName(QWidget* Parent, const QString& Title) = 0;
};

// "Export Picture..." (the character shown, without the vertex markers) and "Export
// Sheet..." (all 26, six to a row, each labelled with its index and address): the user picks
// a file (PNG or SVG by its extension) and a scale, the drawing library draws exactly what
// the view shows, and the core's atomic save writes it. Failures are reported through
// Dialogs.
class TPictureController : public QObject {
    Q_OBJECT
public:
    TPictureController(QWidget* Window, QMenu* More, const TEditorDocument& Document,
                       TExportDialogs& Dialogs);

private:
    void ExportPicture();
    void ExportSheet();

    QWidget* FWindow;
    const TEditorDocument& FDocument;
    TExportDialogs& FDialogs;
};
