#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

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

// Checks, before anything reads the settings, the files QSettings would open in Folders (each a
// folder of configuration files, the user's first): ORGANISATION/APPLICATION.conf and
// ORGANISATION.conf, and their .ini forms. Opening a named pipe there would hang the editor and
// a device could hold anything, so when one of them is neither a regular file nor absent, all
// of them are left alone: QSettings is pointed at an empty folder of this run's own, the editor
// starts on the defaults, and the returned warning names the file and what it is. Empty when
// all is well.
QString GuardSettingsFiles(const QStringList& Folders);

// The reference picture traced over in the view, remembered per image file (absolute paths).
inline constexpr int ReferenceOpacities[] = {20, 40, 60, 80};  // percent
inline constexpr int DefaultReferenceOpacity = 40;
struct TReferencePicture {
    QString Path;  // empty: none
    int Opacity = DefaultReferenceOpacity;
};
// The picture remembered for the image at ImagePath; an opacity not among ReferenceOpacities
// reads as the default.
TReferencePicture ReferencePicture(const QString& ImagePath);
void SetReferencePicture(const QString& ImagePath, const TReferencePicture& Picture);
void ForgetReferencePicture(const QString& ImagePath);

// The view's zoom, 1 to MaxZoom; 1 when unset or out of range.
int Zoom(int MaxZoom);
void SetZoom(int K);

// Where the user last put the tool window named Name: its frame's top-left corner and its
// size inside the frame; none when unset or not a point and a size a screen could show.
std::optional<QRect> ToolWindowPlace(const QString& Name);
void SetToolWindowPlace(const QString& Name, const QRect& Place);
}  // namespace EditorSettings
