/*
 * Builds the "More" menu and opens the overview window from it. The menu is created and hung on
 * the tool bar button first, because the helpers called afterwards append their own entries to it.
 * The order of those calls is therefore the order the user sees.
 */
#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "app/main_form.h"
#include "app/overview_window.h"
#include "app/picture_export.h"
#include "app/tool_bar.h"

// The "More" menu gathers what this editor offers beyond its original window, so the window's
// own controls stay exactly where users know them.
void TForm1::CreateMoreMenu() {
    MoreMenu = new QMenu(this);
    MoreMenu->setObjectName(QStringLiteral("MoreMenu"));
    tlb1->tbMore->setMenu(MoreMenu);

    ExportPicture = MoreMenu->addAction(QStringLiteral("Export Picture..."));
    ExportPicture->setObjectName(QStringLiteral("ExportPicture"));
    connect(ExportPicture, &QAction::triggered, this,
            [this] { ExportCharacterPicture(this, *FDialogs, *FSession); });
    ExportSheet = MoreMenu->addAction(QStringLiteral("Export Sheet..."));
    ExportSheet->setObjectName(QStringLiteral("ExportSheet"));
    connect(ExportSheet, &QAction::triggered, this,
            [this] { ExportCharacterSheet(this, *FDialogs, *FSession); });
    ShowOverview = MoreMenu->addAction(QStringLiteral("Characters"));
    ShowOverview->setObjectName(QStringLiteral("ShowOverview"));
    connect(ShowOverview, &QAction::triggered, this, &TForm1::OpenOverview);
    AttachHistoryAndRecovery();
    CreatePatchItems();
    CreateRecentMenu();
    CreateZoomMenu();
    actShortcuts =
        MoreMenu->addAction(QStringLiteral("Keyboard Shortcuts"), this, &TForm1::ShowShortcuts);
}

void TForm1::OpenOverview() {
    // Created at the first request and reused later, so choosing the item again brings the same
    // window forward instead of opening a second one.
    if (!Overview)
        Overview = new TOverviewWindow(*FSession, this);
    Overview->show();
    Overview->raise();
    Overview->activateWindow();
}
