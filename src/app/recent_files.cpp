#include "app/recent_files.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include "app/editor_document.h"
#include "app/editor_settings.h"
#include "app/file_controller.h"

TRecentFiles::TRecentFiles(QMenu* More, const TEditorDocument& Document, TFileController& Files)
    : QObject(More), FMenu(More->addMenu(QStringLiteral("Open Recent"))), FFiles(Files) {
    FMenu->setObjectName(QStringLiteral("RecentMenu"));
    FMenu->setToolTipsVisible(true);
    connect(&Document, &TEditorDocument::FileOpened, this, &TRecentFiles::NoteFileUsed);
    connect(&Document, &TEditorDocument::FileSaved, this, &TRecentFiles::NoteFileUsed);
    Rebuild();
}

QStringList TRecentFiles::Files() const {
    return EditorSettings::RecentFiles();
}

void TRecentFiles::NoteFileUsed(const QString& Path) {
    EditorSettings::AddRecentFile(Path);
    EditorSettings::SetLastFolder(QFileInfo(Path).absolutePath());
    Rebuild();
}

void TRecentFiles::Rebuild() {
    // The list changes while one of its items is being chosen: free the old items afterwards.
    for (QAction* old : FMenu->actions()) {
        FMenu->removeAction(old);
        old->deleteLater();
    }
    const QStringList paths = EditorSettings::RecentFiles();
    for (const QString& path : paths) {
        // A file name is shown as it is: an ampersand would otherwise mark an access key.
        QString text = QFileInfo(path).fileName();
        QAction* action = FMenu->addAction(text.replace(QLatin1Char('&'), QStringLiteral("&&")));
        action->setToolTip(path);
        action->setData(path);
        connect(action, &QAction::triggered, this, [this, path] { OpenRecent(path); });
    }
    FMenu->addSeparator();
    QAction* clear = FMenu->addAction(QStringLiteral("Clear Recent Files"));
    clear->setObjectName(QStringLiteral("actClearRecent"));
    clear->setEnabled(!paths.isEmpty());
    connect(clear, &QAction::triggered, this, [this] {
        EditorSettings::ClearRecentFiles();
        Rebuild();
    });
}

void TRecentFiles::OpenRecent(const QString& Path) {
    if (!FFiles.ConfirmCloseImage())
        return;
    // A file that has gone is reported as Open reports it, and leaves the list.
    if (!FFiles.OpenFile(Path) && !QFileInfo::exists(Path)) {
        EditorSettings::RemoveRecentFile(Path);
        Rebuild();
    }
}
