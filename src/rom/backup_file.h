#pragma once

#include <string>

#include "rom/file_io.h"

// NAME.bak beside NAME.
std::string BackupFileName(const std::string& Path);

// Copies the file at Path, when there is one, to BackupFileName(Path), replacing an older
// backup; both through the one way to read and the one way to save. True when there was
// nothing to copy or the copy was written; otherwise false with Reason, a sentence that names
// the backup.
bool KeepBackupOf(const std::string& Path, TReadSource Source, std::string& Reason);
