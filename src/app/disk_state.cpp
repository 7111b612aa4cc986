/*
 * Compares a file with a remembered snapshot, cheapest test first: path, existence, size and time,
 * and finally the CRC of its contents.
 */
#include "app/disk_state.h"

#include <QFile>
#include <QFileInfo>

#include "model/recovery_file.h"
#include "rom/file_io.h"

QString TDiskState::Key(const QString& Path) {
    const QFileInfo info(Path);
    const QString canonical = info.canonicalFilePath();
    // The canonical path resolves symbolic links, so two routes to a file match; it is empty for a
    // missing file, hence the fallback.
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

void TDiskState::Remember(const QString& Path, const std::vector<uint8_t>& Bytes) {
    const QFileInfo info(Path);
    FPath = Key(Path);
    FSize = static_cast<int64_t>(Bytes.size());
    FModified = info.lastModified();
    FCrc = Crc32Of(Bytes.data(), Bytes.size());
}

bool TDiskState::ChangedSince(const QString& Path) const {
    if (FPath.isEmpty() || Key(Path) != FPath)
        return false;
    const QFileInfo info(Path);
    if (!info.exists())
        return false;
    if (info.size() != FSize || info.lastModified() != FModified)
        return true;
    // Same size and time: the bytes decide (a write within the time's resolution).
    std::vector<uint8_t> bytes;
    std::string error;
    // A file that exists but cannot be read counts as changed.
    if (!ReadFileBytes(QFile::encodeName(Path).toStdString(), bytes, error))
        return true;
    return Crc32Of(bytes.data(), bytes.size()) != FCrc;
}
