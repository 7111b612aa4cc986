/*
 * Reads and writes whole files through Qt, returning false with the reason in Error when a step
 * fails; Bytes is to be used only after true.
 */
#include "app/rom_file_io.h"

#include <QFile>
#include <QSaveFile>

bool ReadWholeFile(const QString& Path, std::vector<uint8_t>& Bytes, QString& Error) {
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly)) {
        Error = file.errorString();
        return false;
    }
    // One read straight into the buffer; files that report no size (pipes, /proc) are read
    // as a stream.
    const qint64 size = file.size();
    if (size > 0 && !file.isSequential()) {
        Bytes.resize(static_cast<size_t>(size));
        const qint64 got = file.read(reinterpret_cast<char*>(Bytes.data()), size);
        if (got < 0) {
            Error = file.errorString();
            return false;
        }
        // Fewer bytes than size() promised may arrive, so the buffer is cut to what was read.
        Bytes.resize(static_cast<size_t>(got));
        return true;
    }
    // An empty file also comes here and gives empty Bytes with success.
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        Error = file.errorString();
        return false;
    }
    Bytes.assign(data.begin(), data.end());
    return true;
}

bool WriteWholeFile(const QString& Path, const std::vector<uint8_t>& Bytes, QString& Error) {
    // QSaveFile writes to a temporary file that commit puts in place of the target, so a failure
    // before that leaves the old file as it was.
    QSaveFile file(Path);
    if (!file.open(QIODevice::WriteOnly)) {
        Error = file.errorString();
        return false;
    }
    const auto size = static_cast<qint64>(Bytes.size());
    if (file.write(reinterpret_cast<const char*>(Bytes.data()), size) != size) {
        Error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        Error = file.errorString();
        return false;
    }
    return true;
}
