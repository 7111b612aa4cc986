/*
 * Adds the Rotate and Scale items to a menu and turns each click into at most one edit of the open
 * character. A click asks the dialogs for numbers, stops when there is no answer or no image,
 * clamps the numbers and hands the document a function that applies them. The controller holds
 * plain references to the document and the dialogs, so both must outlive it.
 */
#include "app/shape_controller.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

#include "app/editor_document.h"
#include "model/character_document.h"
#include "model/editing_commands.h"

TShapeController::TShapeController(QWidget* Window, QMenu* More, TEditorDocument& Document,
                                   TShapeDialogs& Dialogs)
    : QObject(Window), FWindow(Window), FDocument(Document), FDialogs(Dialogs) {
    More->addSeparator();
    QAction* rotate = More->addAction(QString::fromUtf8(CommandOf(TCommandId::Rotate).Caption));
    rotate->setObjectName(QStringLiteral("actRotate"));
    QAction* scale = More->addAction(QString::fromUtf8(CommandOf(TCommandId::Scale).Caption));
    scale->setObjectName(QStringLiteral("actScale"));
    // Both items start disabled unless an image is already open. FileOpened enables them, and
    // nothing here disables them again.
    for (QAction* action : {rotate, scale}) {
        action->setEnabled(Document.HasImage());
        connect(&Document, &TEditorDocument::FileOpened, action,
                [action] { action->setEnabled(true); });
    }
    connect(rotate, &QAction::triggered, this, &TShapeController::Rotate);
    connect(scale, &QAction::triggered, this, &TShapeController::Scale);
}

void TShapeController::Rotate() {
    const std::optional<int> degrees = FDialogs.AskRotation(FWindow);
    if (!degrees || !FDocument.HasImage())
        return;
    // Whatever the dialog answers, the command gets a value of its range.
    const int a = std::clamp(*degrees, -MaxDegrees, MaxDegrees);
    // The angle is captured by value, already clamped: an answer of 400 reaches the character as
    // 359.
    FDocument.Edit([a](TCharacterDocument& S) { return S.Rotate(a); });
}

void TShapeController::Scale() {
    const std::optional<TShapeDialogs::TScaleChoice> choice = FDialogs.AskScale(FWindow);
    if (!choice || !FDocument.HasImage())
        return;
    // Each axis is clamped on its own: answers of 0 and 2000 become 1 and 1000, so no axis
    // collapses to zero or flips.
    const int px = std::clamp(choice->PercentX, MinPercent, MaxPercent);
    const int py = std::clamp(choice->PercentY, MinPercent, MaxPercent);
    FDocument.Edit([px, py](TCharacterDocument& S) { return S.Scale(px, py); });
}
