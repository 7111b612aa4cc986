#pragma once

#include <QObject>
#include <optional>

#include "app/message_dialogs.h"

class QAction;
class QMenu;
class TEditorDocument;

// The questions of Rotate and Scale.
class TShapeDialogs : public virtual TMessageDialogs {
public:
    struct TScaleChoice {
        int PercentX = 100;
        int PercentY = 100;
    };
    // An angle in whole degrees, -359 to 359, positive clockwise; nothing when cancelled.
    virtual std::optional<int> AskRotation(QWidget* Parent) = 0;
    // A percentage for X and one for Y, 1 to 1000 each; nothing when cancelled.
    virtual std::optional<TScaleChoice> AskScale(QWidget* Parent) = 0;
};

// "Rotate..." and "Scale..." in the More menu: every vertex of the character shown turned or
// scaled about the origin, as one edit of the session. Refusals (a vertex that would leave the
// coordinate range) are the session's messages. Available once an image is open.
class TShapeController : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxDegrees = 359;
    static constexpr int MinPercent = 1;
    static constexpr int MaxPercent = 1000;

    TShapeController(QWidget* Window, QMenu* More, TEditorDocument& Document,
                     TShapeDialogs& Dialogs);

private:
    void Rotate();
    void Scale();

    QWidget* FWindow;
    TEditorDocument& FDocument;
    TShapeDialogs& FDialogs;
};
