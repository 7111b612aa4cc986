#include <QMenu>
#include <QToolButton>

#include "app/main_form.h"
#include "app/tool_bar.h"

// The "More" menu gathers what this editor offers beyond its original window, so the window's
// own controls stay exactly where users know them.
void TForm1::CreateMoreMenu() {
    MoreMenu = new QMenu(this);
    MoreMenu->setObjectName(QStringLiteral("MoreMenu"));
    tlb1->tbMore->setMenu(MoreMenu);
    CreateRecentMenu();
    CreateZoomMenu();
    actShortcuts =
        MoreMenu->addAction(QStringLiteral("Keyboard Shortcuts"), this, &TForm1::ShowShortcuts);
}
