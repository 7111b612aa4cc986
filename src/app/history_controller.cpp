#include "app/history_controller.h"

#include <QAction>
#include <QMenu>

#include "app/history_window.h"

THistoryController::THistoryController(QWidget* Window, QMenu* More, TEditorDocument& Document)
    : QObject(Window), FWindow(Window), FDocument(Document) {
    QAction* item = More->addAction(QStringLiteral("History"));
    item->setObjectName(QStringLiteral("actHistory"));
    connect(item, &QAction::triggered, this, [this] { Show(); });
}

THistoryWindow* THistoryController::Show() {
    if (!FHistoryWindow)
        FHistoryWindow = new THistoryWindow(FDocument, FWindow);
    FHistoryWindow->show();
    FHistoryWindow->raise();
    FHistoryWindow->Refresh();
    return FHistoryWindow;
}
