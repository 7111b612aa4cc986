/*
 * Saves a command's result in a fixed order, the backup first and then the file itself, reporting
 * a failure of either step on stderr and as false.
 */
#include <cstdio>

#include "cli/patch_commands.h"
#include "rom/backup_file.h"
#include "rom/file_io.h"

bool BackUpOutput(const char* Command, const std::string& Path) {
    std::string reason;
    if (KeepBackupOf(Path, reason))
        return true;
    std::fprintf(stderr, "polychar %s: %s; \"%s\" was not written\n", Command, reason.c_str(),
                 Path.c_str());
    return false;
}

bool WriteOutput(const char* Command, const std::string& Path, const std::vector<uint8_t>& Bytes,
                 bool Backup) {
    // A failed backup ends the call here, before the existing file is touched.
    if (Backup && !BackUpOutput(Command, Path))
        return false;
    std::string reason;
    if (!SaveFileAtomically(Path, Bytes, reason)) {
        std::fprintf(stderr, "polychar %s: Cannot save file \"%s\": %s\n", Command, Path.c_str(),
                     reason.c_str());
        return false;
    }
    return true;
}
