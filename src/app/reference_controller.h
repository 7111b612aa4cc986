#pragma once

#include <QImage>
#include <QObject>
#include <QString>

#include "app/message_dialogs.h"

class QAction;
class QActionGroup;
class QMenu;
class TCharacterView;
class TEditorDocument;

// The question of "Reference Picture...".
class TReferenceDialogs : public virtual TMessageDialogs {
public:
    // A picture file to trace over (any format Qt's image readers take); empty when cancelled.
    virtual QString ReferencePictureFileName(QWidget* Parent) = 0;
};

// "Reference Picture...", "Reference Opacity" (20, 40, 60, 80 %), "Hide Reference Picture" and
// "Clear Reference Picture" in the More menu: a picture shown under the view's grid, fitted and
// centred, to trace a figure over. It is remembered per image file with its opacity and shown
// again when that image opens; one that has gone or cannot be read is reported then, once, and
// forgotten. Nothing else sees it: the polygon pick, the exports, the overview, the sheet and
// the image itself are as without it.
class TReferenceController : public QObject {
    Q_OBJECT
public:
    TReferenceController(QWidget* Window, QMenu* More, const TEditorDocument& Document,
                         TReferenceDialogs& Dialogs, TCharacterView* View);

    // The picture shown, when there is one (the view holds it at its own size).
    const QString& PicturePath() const { return FPicturePath; }
    int Opacity() const { return FOpacity; }

private:
    void Choose();
    void ImageOpened(const QString& ImagePath);
    void ImageSaved(const QString& ImagePath);
    void SetOpacity(int Percent);
    void Clear();
    // Reads Path and shows it; the reader's reason when it cannot.
    QString Show(const QString& Path);
    void Remember() const;
    void UpdateActions();

    QWidget* FWindow;
    TReferenceDialogs& FDialogs;
    TCharacterView* FView;
    QString FImagePath;  // the image the picture belongs to
    QString FPicturePath;
    int FOpacity;
    QAction* FChoose = nullptr;
    QMenu* FOpacityMenu = nullptr;
    QActionGroup* FOpacities = nullptr;
    QAction* FHide = nullptr;
    QAction* FClear = nullptr;
};
