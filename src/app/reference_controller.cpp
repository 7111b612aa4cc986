/*
 * Adds the reference picture commands to the More menu and carries their effect to the view and
 * the stored settings. FPicturePath is empty exactly when no picture is loaded, and both Remember
 * and the enabling of the menu items go by it. Choosing a picture and opening an image both go
 * through Show, which changes state only once the picture has been read. FOpacity must be set
 * before Show, which passes it on to the view.
 */
#include "app/reference_controller.h"

#include <QAction>
#include <QActionGroup>
#include <QFileInfo>
#include <QImageReader>
#include <QMenu>

#include "app/character_view.h"
#include "app/editor_document.h"
#include "app/editor_settings.h"
#include "app/file_names.h"
#include "rom/file_io.h"

TReferenceController::TReferenceController(QWidget* Window, QMenu* More,
                                           const TEditorDocument& Document,
                                           TReferenceDialogs& Dialogs, TCharacterView* View)
    : QObject(Window),
      FWindow(Window),
      FDialogs(Dialogs),
      FView(View),
      FOpacity(EditorSettings::DefaultReferenceOpacity) {
    More->addSeparator();
    FChoose = More->addAction(QStringLiteral("Reference Picture..."));
    FChoose->setObjectName(QStringLiteral("actReferencePicture"));
    connect(FChoose, &QAction::triggered, this, &TReferenceController::Choose);

    FOpacityMenu = More->addMenu(QStringLiteral("Reference Opacity"));
    FOpacityMenu->setObjectName(QStringLiteral("ReferenceOpacityMenu"));
    FOpacities = new QActionGroup(this);
    for (const int percent : EditorSettings::ReferenceOpacities) {
        QAction* item = FOpacityMenu->addAction(QStringLiteral("%1 %").arg(percent));
        item->setObjectName(QStringLiteral("actReferenceOpacity%1").arg(percent));
        item->setCheckable(true);
        item->setData(percent);
        FOpacities->addAction(item);
        // Connected to triggered, which setChecked does not emit, so the ticks set by
        // UpdateActions do not call SetOpacity again.
        connect(item, &QAction::triggered, this, [this, percent] { SetOpacity(percent); });
    }

    FHide = More->addAction(QStringLiteral("Hide Reference Picture"));
    FHide->setObjectName(QStringLiteral("actHideReferencePicture"));
    FHide->setCheckable(true);
    // Unlike triggered, toggled also fires when Show unticks the item in code.
    connect(FHide, &QAction::toggled, this,
            [this](bool Hidden) { FView->SetReferenceShown(!Hidden); });

    FClear = More->addAction(QStringLiteral("Clear Reference Picture"));
    FClear->setObjectName(QStringLiteral("actClearReferencePicture"));
    connect(FClear, &QAction::triggered, this, &TReferenceController::Clear);

    connect(&Document, &TEditorDocument::FileOpened, this, &TReferenceController::ImageOpened);
    connect(&Document, &TEditorDocument::FileSaved, this, &TReferenceController::ImageSaved);
    UpdateActions();
}

void TReferenceController::Choose() {
    const QString path = FDialogs.ReferencePictureFileName(FWindow);
    if (path.isEmpty())
        return;
    // A failed read leaves the earlier picture, its path and its stored entry as they were.
    const QString why = Show(path);
    if (!why.isEmpty()) {
        FDialogs.ShowError(FWindow,
                           QStringLiteral("Cannot read picture \"%1\".\n%2").arg(Shown(path), why));
        return;
    }
    Remember();
}

void TReferenceController::ImageOpened(const QString& ImagePath) {
    FImagePath = ImagePath;
    // Cleared before anything is read, so the previous image's picture cannot stay when this image
    // has none or its picture fails to load.
    FPicturePath.clear();
    FView->SetReference(QImage());
    const EditorSettings::TReferencePicture remembered =
        EditorSettings::ReferencePicture(ImagePath);
    FOpacity = remembered.Opacity;
    if (!remembered.Path.isEmpty()) {
        const QString why = Show(remembered.Path);
        if (!why.isEmpty()) {
            // Reported this once: the picture is forgotten with the message.
            EditorSettings::ForgetReferencePicture(ImagePath);
            FDialogs.ShowMessage(FWindow,
                                 QStringLiteral("The reference picture \"%1\" of this image "
                                                "cannot be read (%2). It is forgotten.")
                                     .arg(Shown(remembered.Path), why));
        }
    }
    UpdateActions();
}

void TReferenceController::ImageSaved(const QString& ImagePath) {
    // Save As: the picture goes with the image to its new name.
    FImagePath = ImagePath;
    // Stored under the new path with the current opacity. The entry for the old path is not
    // removed here.
    if (!FPicturePath.isEmpty())
        Remember();
}

void TReferenceController::SetOpacity(int Percent) {
    FOpacity = Percent;
    // The menu works in percent and the view takes a fraction: 40 becomes 0.4. Without a picture
    // nothing is stored, and the choice lasts until the next opened image replaces FOpacity.
    FView->SetReferenceOpacity(Percent / 100.0);
    if (!FPicturePath.isEmpty())
        Remember();
    UpdateActions();
}

// The stored entry goes too, or the next opening of the image would bring the picture back.
// FOpacity is kept for the next picture chosen.
void TReferenceController::Clear() {
    FPicturePath.clear();
    FView->SetReference(QImage());
    if (!FImagePath.isEmpty())
        EditorSettings::ForgetReferencePicture(FImagePath);
    UpdateActions();
}

QString TReferenceController::Show(const QString& Path) {
    // A named pipe or a device would hang or feed the reader forever: never opened.
    const std::string problem = NotARegularFile(LocalPath(Path));
    if (!problem.empty())
        return QString::fromStdString(problem);
    QImageReader reader(Path);
    // Nothing read is trusted: the reader's own limit on the memory a picture takes holds.
    reader.setAutoTransform(true);
    // Auto transform has to be set before this read. It turns the picture as its orientation data
    // says, so a photograph comes in upright.
    const QImage picture = reader.read();
    if (picture.isNull())
        return reader.errorString();
    FPicturePath = QFileInfo(Path).absoluteFilePath();
    FView->SetReference(picture);
    FView->SetReferenceOpacity(FOpacity / 100.0);
    // A newly loaded picture starts out visible. The explicit call that follows is needed when the
    // item was already unticked, as toggled does not fire then.
    FHide->setChecked(false);
    FView->SetReferenceShown(true);
    UpdateActions();
    return {};
}

void TReferenceController::Remember() const {
    if (!FImagePath.isEmpty() && !FPicturePath.isEmpty())
        EditorSettings::SetReferencePicture(FImagePath, {FPicturePath, FOpacity});
}

void TReferenceController::UpdateActions() {
    const bool shown = !FPicturePath.isEmpty();
    FChoose->setEnabled(!FImagePath.isEmpty());
    FOpacityMenu->setEnabled(shown);
    FHide->setEnabled(shown);
    FClear->setEnabled(shown);
    // With FOpacity at 40 only the item whose data is 40 is ticked. A stored value that the menu
    // does not list ticks none.
    for (QAction* item : FOpacities->actions())
        item->setChecked(item->data().toInt() == FOpacity);
}
