#pragma once

#include <QObject>

class QMenu;
class QWidget;
class TDesktop;
class TEditorDocument;
class THistoryWindow;

// "History" in the More menu: the History tool window beside the editor, made when first
// shown.
class THistoryController : public QObject {
    Q_OBJECT
public:
    // Tool windows open beside Window on Desktop's screen.
    THistoryController(QWidget* Window, QMenu* More, TEditorDocument& Document,
                       const TDesktop& Desktop);
    THistoryWindow* Show();

private:
    QWidget* FWindow;
    TEditorDocument& FDocument;
    const TDesktop& FDesktop;
    THistoryWindow* FHistoryWindow = nullptr;
};
