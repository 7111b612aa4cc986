#pragma once

#include <QString>
#include <QStringList>

// What the editor keeps between runs, in QSettings under the organisation and application names
// main() sets. Every value read back is checked: the settings file is just another file.
namespace EditorSettings {
constexpr int MaxRecentFiles = 10;

// Absolute paths, newest first, at most MaxRecentFiles, no repeats.
QStringList RecentFiles();
// Puts Path first, dropping an older entry of it and any beyond the tenth.
void AddRecentFile(const QString& Path);
void RemoveRecentFile(const QString& Path);
void ClearRecentFiles();

// The folder of the image last opened or saved; empty before the first.
QString LastFolder();
void SetLastFolder(const QString& Folder);

// The view's zoom, 1 to MaxZoom; 1 when unset or out of range.
int Zoom(int MaxZoom);
void SetZoom(int K);
}  // namespace EditorSettings
