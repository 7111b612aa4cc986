#include "app/editor_settings.h"

#include <QFileInfo>
#include <QSettings>

namespace {
const QString RecentKey = QStringLiteral("files/recent");
const QString FolderKey = QStringLiteral("files/lastFolder");
const QString ZoomKey = QStringLiteral("view/zoom");

void WriteRecent(const QStringList& Paths) {
    QSettings().setValue(RecentKey, Paths);
}
}  // namespace

namespace EditorSettings {
QStringList RecentFiles() {
    QStringList paths;
    for (const QString& path : QSettings().value(RecentKey).toStringList()) {
        if (paths.size() == MaxRecentFiles)
            break;
        if (!path.isEmpty() && QFileInfo(path).isAbsolute() && !paths.contains(path))
            paths << path;
    }
    return paths;
}

void AddRecentFile(const QString& Path) {
    const QString path = QFileInfo(Path).absoluteFilePath();
    QStringList paths = RecentFiles();
    paths.removeAll(path);
    paths.prepend(path);
    while (paths.size() > MaxRecentFiles)
        paths.removeLast();
    WriteRecent(paths);
}

void RemoveRecentFile(const QString& Path) {
    QStringList paths = RecentFiles();
    paths.removeAll(Path);
    WriteRecent(paths);
}

void ClearRecentFiles() {
    QSettings().remove(RecentKey);
}

QString LastFolder() {
    return QSettings().value(FolderKey).toString();
}

void SetLastFolder(const QString& Folder) {
    QSettings().setValue(FolderKey, Folder);
}

int Zoom(int MaxZoom) {
    bool ok = false;
    const int k = QSettings().value(ZoomKey).toInt(&ok);
    return ok && k >= 1 && k <= MaxZoom ? k : 1;
}

void SetZoom(int K) {
    QSettings().setValue(ZoomKey, K);
}
}  // namespace EditorSettings
