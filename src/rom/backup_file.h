#pragma once

#include <string>

#include "rom/file_io.h"

// NAME.bak beside NAME.
std::string BackupFileName(const std::string& Path);

// Copies the file at Path, when there is one, to BackupFileName(Path), replacing an older
// backup; both through the one way to read and the one way to save. Only a regular file is
// copied (anything else is refused unread), and whatever is at the backup's name, a symbolic
// link included, is replaced rather than written through. True when there was nothing to copy
// or the copy was written; otherwise false with Reason, a sentence that names the backup.
bool KeepBackupOf(const std::string& Path, std::string& Reason);
