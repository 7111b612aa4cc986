#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <vector>

// What a file held when this window last read or wrote it: its size, modification time and
// CRC-32. Another program (or another editor window) that writes the file in between changes
// at least one of them, so Save can ask before replacing its work.
class TDiskState {
public:
    // The file at Path was just read or written as Bytes.
    void Remember(const QString& Path, const std::vector<uint8_t>& Bytes);
    void Clear() { FPath.clear(); }
    // Path is the file remembered, and it now holds something else (a file that has gone is
    // not a change: saving simply puts it back).
    bool ChangedSince(const QString& Path) const;

private:
    static QString Key(const QString& Path);

    QString FPath;
    int64_t FSize = 0;
    QDateTime FModified;
    uint32_t FCrc = 0;
};
