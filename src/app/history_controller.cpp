#include "app/history_controller.h"

#include <QAction>
#include <QMenu>

#include "app/history_window.h"
#include "app/tool_window_place.h"

THistoryController::THistoryController(QWidget* Window, QMenu* More, TEditorDocument& Document,
                                       const TDesktop& Desktop)
    : QObject(Window), FWindow(Window), FDocument(Document), FDesktop(Desktop) {
    QAction* item = More->addAction(QStringLiteral("History"));
    item->setObjectName(QStringLiteral("actHistory"));
    connect(item, &QAction::triggered, this, [this] { Show(); });
}

THistoryWindow* THistoryController::Show() {
    if (!FHistoryWindow) {
        FHistoryWindow = new THistoryWindow(FDocument, FWindow);
        PlaceToolWindow(*FHistoryWindow, *FWindow, FDesktop);
    }
    FHistoryWindow->show();
    FHistoryWindow->raise();
    FHistoryWindow->Refresh();
    return FHistoryWindow;
}
