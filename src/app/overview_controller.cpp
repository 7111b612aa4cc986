#include "app/overview_controller.h"

#include <QAction>
#include <QMenu>

#include "app/overview_window.h"
#include "app/tool_window_place.h"

TOverviewController::TOverviewController(QWidget* Window, QMenu* More, TEditorDocument& Document,
                                         const TDesktop& Desktop)
    : QObject(Window), FWindow(Window), FDocument(Document), FDesktop(Desktop) {
    QAction* item = More->addAction(QStringLiteral("Characters"));
    item->setObjectName(QStringLiteral("ShowOverview"));
    connect(item, &QAction::triggered, this, &TOverviewController::Show);
}

void TOverviewController::Show() {
    if (!FOverview) {
        FOverview = new TOverviewWindow(FDocument, FWindow);
        PlaceToolWindow(*FOverview, *FWindow, FDesktop);
    }
    FOverview->show();
    FOverview->raise();
    FOverview->activateWindow();
}
