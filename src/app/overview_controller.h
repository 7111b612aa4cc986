#pragma once

#include <QObject>

class QMenu;
class QWidget;
class TEditorDocument;
class TOverviewWindow;

// "Characters" in the More menu: the overview of all 26 characters, made when first shown.
class TOverviewController : public QObject {
    Q_OBJECT
public:
    TOverviewController(QWidget* Window, QMenu* More, TEditorDocument& Document);
    // Null until first shown.
    TOverviewWindow* Window() const { return FOverview; }
    void Show();

private:
    QWidget* FWindow;
    TEditorDocument& FDocument;
    TOverviewWindow* FOverview = nullptr;
};
