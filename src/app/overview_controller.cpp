#include "app/overview_controller.h"

#include <QAction>
#include <QMenu>

#include "app/overview_window.h"

TOverviewController::TOverviewController(QWidget* Window, QMenu* More, TEditorDocument& Document)
    : QObject(Window), FWindow(Window), FDocument(Document) {
    QAction* item = More->addAction(QStringLiteral("Characters"));
    item->setObjectName(QStringLiteral("ShowOverview"));
    connect(item, &QAction::triggered, this, &TOverviewController::Show);
}

void TOverviewController::Show() {
    if (!FOverview)
        FOverview = new TOverviewWindow(FDocument, FWindow);
    FOverview->show();
    FOverview->raise();
    FOverview->activateWindow();
}
