#include <QMenu>

#include "app/history_window.h"
#include "app/main_form.h"
#include "app/recovery.h"

// The window's part of the visible history and of crash recovery: two entries of the "More"
// menu and the keeper of the recovery file.

void TForm1::AttachHistoryAndRecovery() {
    FRecovery = std::make_unique<TRecoveryKeeper>(*this, *FDialogs);
    connect(this, &TForm1::HistoryChanged, FRecovery.get(), &TRecoveryKeeper::Touch);

    actHistory = MoreMenu->addAction(QStringLiteral("History"));
    actHistory->setObjectName(QStringLiteral("actHistory"));
    connect(actHistory, &QAction::triggered, this, [this] { ShowHistoryWindow(); });

    RecoverMenu = MoreMenu->addMenu(QStringLiteral("Recover Unsaved Changes"));
    RecoverMenu->setObjectName(QStringLiteral("RecoverMenu"));
    connect(RecoverMenu, &QMenu::aboutToShow, this, [this] { FRecovery->FillMenu(RecoverMenu); });
}

THistoryWindow* TForm1::ShowHistoryWindow() {
    if (!FHistoryWindow)
        FHistoryWindow = new THistoryWindow(*this);
    FHistoryWindow->show();
    FHistoryWindow->raise();
    FHistoryWindow->Refresh();
    return FHistoryWindow;
}

bool TForm1::OpenFileAskingFirst(const QString& Path) {
    return ConfirmDropChanges() && OpenFile(Path);
}
