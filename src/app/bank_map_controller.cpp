#include "app/bank_map_controller.h"

#include <QAction>
#include <QMenu>

#include "app/bank_map_window.h"

TBankMapController::TBankMapController(QWidget* Window, QMenu* More, TEditorDocument& Document)
    : QObject(Window), FWindow(Window), FDocument(Document) {
    QAction* item = More->addAction(QStringLiteral("Bank Map"));
    item->setObjectName(QStringLiteral("ShowBankMap"));
    connect(item, &QAction::triggered, this, &TBankMapController::Show);
}

void TBankMapController::Show() {
    if (!FBankMap)
        FBankMap = new TBankMapWindow(FDocument, FWindow);
    FBankMap->show();
    FBankMap->raise();
    FBankMap->activateWindow();
}
