/*
 * Reads and writes the editor's settings through short-lived QSettings objects, so the functions
 * share the stored keys and no state in memory. Stored values are checked on reading, because the
 * file can be edited by hand: an unusable one is dropped or gives way to a default. Lists are
 * changed by reading the whole list, altering it and writing it back. GuardSettingsFiles has to
 * run before the others, since the paths it sets do not affect QSettings objects that already
 * exist.
 */
#include "app/editor_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>
#include <vector>

#include "rom/file_io.h"

namespace {
const QString RecentKey = QStringLiteral("files/recent");
const QString FolderKey = QStringLiteral("files/lastFolder");
const QString ZoomKey = QStringLiteral("view/zoom");
// windows/NAME/position and windows/NAME/size for each tool window.
const QString ToolWindowGroup = QStringLiteral("windows/");
// An array of (image, picture, opacity), so the file stays readable and writable by hand.
const QString ReferenceKey = QStringLiteral("view/referencePictures");
const QString ImageField = QStringLiteral("image");
const QString PictureField = QStringLiteral("picture");
const QString OpacityField = QStringLiteral("opacity");

QString ImageKey(const QString& ImagePath) {
    // Makes relative and absolute spellings of an image match; symbolic links are not resolved, so
    // a link and its target count as two images.
    return QFileInfo(ImagePath).absoluteFilePath();
}

struct TReferenceEntry {
    QString Image;
    EditorSettings::TReferencePicture Picture;
};

// Every entry with an image and a picture; an opacity not offered reads as the default.
std::vector<TReferenceEntry> ReadReferences() {
    QSettings settings;
    std::vector<TReferenceEntry> entries;
    const int count = settings.beginReadArray(ReferenceKey);
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        TReferenceEntry entry{settings.value(ImageField).toString(),
                              {settings.value(PictureField).toString()}};
        bool ok = false;
        // Text that is not a number leaves ok false, and the entry then keeps its default opacity,
        // as it does for a number that is not offered.
        const int opacity = settings.value(OpacityField).toInt(&ok);
        for (const int offered : EditorSettings::ReferenceOpacities)
            if (ok && opacity == offered)
                entry.Picture.Opacity = opacity;
        if (!entry.Image.isEmpty() && !entry.Picture.Path.isEmpty())
            entries.push_back(entry);
    }
    settings.endArray();
    return entries;
}

void WriteReferences(const std::vector<TReferenceEntry>& Entries) {
    QSettings settings;
    // Without this, a shorter list would leave old elements behind: going from three entries to
    // two would keep the third one's keys in the file.
    settings.remove(ReferenceKey);
    settings.beginWriteArray(ReferenceKey, static_cast<int>(Entries.size()));
    for (int i = 0; i < static_cast<int>(Entries.size()); ++i) {
        const TReferenceEntry& entry = Entries[static_cast<size_t>(i)];
        settings.setArrayIndex(i);
        settings.setValue(ImageField, entry.Image);
        settings.setValue(PictureField, entry.Picture.Path);
        settings.setValue(OpacityField, entry.Picture.Opacity);
    }
    settings.endArray();
}

void WriteRecent(const QStringList& Paths) {
    QSettings().setValue(RecentKey, Paths);
}
}  // namespace

namespace EditorSettings {
QStringList RecentFiles() {
    QStringList paths;
    // Keeps the stored order, skips empty, relative and repeated paths, and stops at the limit;
    // skipped paths do not count towards it. Whether a file still exists is not checked.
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
    // Removing before prepending moves a known file to the front instead of listing it twice: A,
    // B, C with C opened again becomes C, A, B.
    paths.removeAll(path);
    paths.prepend(path);
    // A new path can bring a full list one over the limit, and the oldest then falls off the end.
    while (paths.size() > MaxRecentFiles)
        paths.removeLast();
    WriteRecent(paths);
}

void RemoveRecentFile(const QString& Path) {
    QStringList paths = RecentFiles();
    // Path is compared as given, so it must be spelled as RecentFiles returns it.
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

// Returns an empty string when no problem was found, otherwise a message for the user, with the
// settings already redirected. The organisation and application names must be set before the call,
// as the file names are built from them.
QString GuardSettingsFiles(const QStringList& Folders) {
    const QString organisation = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    for (const QString& folder : Folders)
        for (const QString& name : {organisation + QLatin1Char('/') + application, organisation})
            for (const char* extension : {".conf", ".ini"}) {
                const QString path = QDir(folder).filePath(name + QLatin1String(extension));
                const std::string problem = NotARegularFile(path.toLocal8Bit().toStdString());
                if (problem.empty())
                    continue;
                // Lives until the next check or the program's end: this run's settings,
                // forgotten then.
                static std::unique_ptr<QTemporaryDir> own;
                own = std::make_unique<QTemporaryDir>();
                // Both formats and both scopes are moved, so a QSettings object built later
                // neither reads from nor writes to the usual places through any of them.
                for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
                    for (const auto scope : {QSettings::UserScope, QSettings::SystemScope})
                        QSettings::setPath(format, scope, own->path());
                return QStringLiteral(
                           "The settings file \"%1\" is left alone: %2. The editor "
                           "starts on its default settings and keeps none this time.")
                    .arg(QDir::toNativeSeparators(path), QString::fromStdString(problem));
            }
    return {};
}

TReferencePicture ReferencePicture(const QString& ImagePath) {
    const QString image = ImageKey(ImagePath);
    // The first match wins; an image without an entry gets a default-built picture, whose path is
    // empty.
    for (const TReferenceEntry& entry : ReadReferences())
        if (entry.Image == image)
            return entry.Picture;
    return {};
}

void SetReferencePicture(const QString& ImagePath, const TReferencePicture& Picture) {
    const QString image = ImageKey(ImagePath);
    std::vector<TReferenceEntry> entries = ReadReferences();
    // Any earlier entries for the image are dropped first, so exactly one remains, at the end of
    // the list.
    std::erase_if(entries, [&](const TReferenceEntry& E) { return E.Image == image; });
    entries.push_back({image, Picture});
    WriteReferences(entries);
}

void ForgetReferencePicture(const QString& ImagePath) {
    const QString image = ImageKey(ImagePath);
    std::vector<TReferenceEntry> entries = ReadReferences();
    // The file is rewritten only when an entry was really removed.
    if (std::erase_if(entries, [&](const TReferenceEntry& E) { return E.Image == image; }) > 0)
        WriteReferences(entries);
}

int Zoom(int MaxZoom) {
    bool ok = false;
    const int k = QSettings().value(ZoomKey).toInt(&ok);
    // A value out of range falls back to 1 and is not clamped: a stored 9 with MaxZoom 4 gives 1,
    // not 4. A missing or non-numeric value gives 1 as well.
    return ok && k >= 1 && k <= MaxZoom ? k : 1;
}

void SetZoom(int K) {
    QSettings().setValue(ZoomKey, K);
}

std::optional<QRect> ToolWindowPlace(const QString& Name) {
    QSettings settings;
    settings.beginGroup(ToolWindowGroup + Name);
    const QVariant position = settings.value(QStringLiteral("position"));
    const QVariant size = settings.value(QStringLiteral("size"));
    // Far beyond any screen, or not a point and a size at all: not a place to restore.
    constexpr int Far = 1 << 16;
    // The types are checked before converting because toPoint turns any unsuitable value into (0,
    // 0), which would pass for a real position. A missing key yields an invalid variant and is
    // refused here too.
    if (position.typeId() != QMetaType::QPoint || size.typeId() != QMetaType::QSize)
        return std::nullopt;
    const QPoint at = position.toPoint();
    const QSize extent = size.toSize();
    // Negative positions are allowed, as a screen may lie left of or above the primary one:
    // (-1200, 40) with size 300 x 200 is accepted, while a width of 0 is not.
    if (std::abs(at.x()) > Far || std::abs(at.y()) > Far || extent.width() < 1 ||
        extent.height() < 1 || extent.width() > Far || extent.height() > Far)
        return std::nullopt;
    return QRect(at, extent);
}

void SetToolWindowPlace(const QString& Name, const QRect& Place) {
    QSettings settings;
    settings.beginGroup(ToolWindowGroup + Name);
    // Stored as a QPoint and a QSize, the two types ToolWindowPlace insists on when it reads them
    // back.
    settings.setValue(QStringLiteral("position"), Place.topLeft());
    settings.setValue(QStringLiteral("size"), Place.size());
}
}  // namespace EditorSettings
