#include "rom/backup_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <vector>

std::string BackupFileName(const std::string& Path) {
    return Path + ".bak";
}

bool KeepBackupOf(const std::string& Path, std::string& Reason) {
    struct stat info {};
    if (stat(Path.c_str(), &info) != 0 && errno == ENOENT)
        return true;  // a new file: nothing to lose
    const std::string backup = BackupFileName(Path);
    std::vector<uint8_t> bytes;
    std::string why;
    // Only a regular file: never a pipe's stream, which reading would consume.
    if (!ReadFileBytes(Path, bytes, why, TReadSource::RegularFile)) {
        Reason = "The file to back up cannot be read: " + why;
        return false;
    }
    if (!SaveFileReplacing(backup, bytes, why)) {
        Reason = "The backup \"" + backup + "\" cannot be written: " + why;
        return false;
    }
    return true;
}
