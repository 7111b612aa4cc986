#pragma once

#include <QObject>

class QMenu;
class QWidget;
class TDesktop;
class TEditorDocument;
class TOverviewWindow;

// "Characters" in the More menu: the overview of all 26 characters, made when first shown.
class TOverviewController : public QObject {
    Q_OBJECT
public:
    // Tool windows open beside Window on Desktop's screen.
    TOverviewController(QWidget* Window, QMenu* More, TEditorDocument& Document,
                        const TDesktop& Desktop);
    // Null until first shown.
    TOverviewWindow* Window() const { return FOverview; }
    void Show();

private:
    QWidget* FWindow;
    TEditorDocument& FDocument;
    const TDesktop& FDesktop;
    TOverviewWindow* FOverview = nullptr;
};
