#include "app/bank_map_controller.h"

#include <QAction>
#include <QMenu>

#include "app/bank_map_window.h"
#include "app/tool_window_place.h"

TBankMapController::TBankMapController(QWidget* Window, QMenu* More, TEditorDocument& Document,
                                       const TDesktop& Desktop)
    : QObject(Window), FWindow(Window), FDocument(Document), FDesktop(Desktop) {
    QAction* item = More->addAction(QStringLiteral("Bank Map"));
    item->setObjectName(QStringLiteral("ShowBankMap"));
    connect(item, &QAction::triggered, this, &TBankMapController::Show);
}

void TBankMapController::Show() {
    if (!FBankMap) {
        FBankMap = new TBankMapWindow(FDocument, FWindow);
        PlaceToolWindow(*FBankMap, *FWindow, FDesktop);
    }
    FBankMap->show();
    FBankMap->raise();
    FBankMap->activateWindow();
}
