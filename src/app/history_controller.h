#pragma once

#include <QObject>

class QMenu;
class QWidget;
class TEditorDocument;
class THistoryWindow;

// "History" in the More menu: the History tool window beside the editor, made when first
// shown.
class THistoryController : public QObject {
    Q_OBJECT
public:
    THistoryController(QWidget* Window, QMenu* More, TEditorDocument& Document);
    THistoryWindow* Show();

private:
    QWidget* FWindow;
    TEditorDocument& FDocument;
    THistoryWindow* FHistoryWindow = nullptr;
};
