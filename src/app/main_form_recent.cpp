#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include "app/editor_settings.h"
#include "app/main_form.h"

// "Open Recent": the last images opened or saved, newest first, then "Clear Recent Files".
void TForm1::CreateRecentMenu() {
    RecentMenu = MoreMenu->addMenu(QStringLiteral("Open Recent"));
    RecentMenu->setObjectName(QStringLiteral("RecentMenu"));
    RecentMenu->setToolTipsVisible(true);
    RebuildRecentMenu();
}

QStringList TForm1::RecentFiles() const {
    return EditorSettings::RecentFiles();
}

void TForm1::RebuildRecentMenu() {
    // The list changes while one of its items is being chosen: free the old items afterwards.
    for (QAction* old : RecentMenu->actions()) {
        RecentMenu->removeAction(old);
        old->deleteLater();
    }
    const QStringList paths = EditorSettings::RecentFiles();
    for (const QString& path : paths) {
        // A file name is shown as it is: an ampersand would otherwise mark an access key.
        QString text = QFileInfo(path).fileName();
        QAction* action =
            RecentMenu->addAction(text.replace(QLatin1Char('&'), QStringLiteral("&&")));
        action->setToolTip(path);
        action->setData(path);
        connect(action, &QAction::triggered, this, [this, path] { OpenRecent(path); });
    }
    RecentMenu->addSeparator();
    QAction* clear = RecentMenu->addAction(QStringLiteral("Clear Recent Files"));
    clear->setObjectName(QStringLiteral("actClearRecent"));
    clear->setEnabled(!paths.isEmpty());
    connect(clear, &QAction::triggered, this, [this] {
        EditorSettings::ClearRecentFiles();
        RebuildRecentMenu();
    });
}

void TForm1::OpenRecent(const QString& Path) {
    if (!ConfirmDropChanges())
        return;
    // A file that has gone is reported as Open reports it, and leaves the list.
    if (!OpenFile(Path) && !QFileInfo::exists(Path)) {
        EditorSettings::RemoveRecentFile(Path);
        RebuildRecentMenu();
    }
}
