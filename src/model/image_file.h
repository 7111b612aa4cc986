#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rom/file_io.h"

// The one way an image is opened and the one way it is saved, for the window and for every
// polychar command that reads or writes an image. Messages are dialog text ("\r\n" between
// lines); each front end says them its own way.

// Why an image is refused after it was read: the message the file commands show, and whether
// the bytes lie behind a copier header. Empty when the image is the game's and long enough.
struct TImageRefusal {
    std::string Message;
};
std::optional<TImageRefusal> CheckImage(const std::vector<uint8_t>& Bytes, bool& HasCopierHeader);

struct TImageRead {
    enum class TResult { Opened, Unreadable, Refused };
    TResult Result = TResult::Unreadable;
    // Unreadable: the system's reason, a sentence to show after the file's name. Refused: the
    // refusal message.
    std::string Reason;
    std::vector<uint8_t> Bytes;  // the whole file when Opened
    bool HasCopierHeader = false;
    bool Opened() const { return Result == TResult::Opened; }
};

// Reads the file at Path and checks that it is an image of the game.
TImageRead ReadImageFile(const std::string& Path, TReadSource Source = TReadSource::RegularFile);

// What a save does besides writing the image.
struct TSaveOptions {
    bool Backup = false;       // copy an existing file to NAME.bak first; a failed copy stops
    bool FixChecksum = false;  // correct the internal checksum in the bytes written (not in Image)
};

// The bytes a save with FixChecksum writes: Image itself, or Fixed holding Image with the
// internal checksum corrected. An image too short to hold the header is written as it is.
const std::vector<uint8_t>& BytesToSave(const std::vector<uint8_t>& Image, bool HasCopierHeader,
                                        bool FixChecksum, std::vector<uint8_t>& Fixed);

struct TImageSaveFailure {
    enum class TStep { Backup, Save };
    TStep Step = TStep::Save;
    std::string Reason;  // a sentence to show after the file's name
};

// Saves Image to Path atomically, after the backup the options ask for (of a regular file
// only, see KeepBackupOf). On failure the file at Path is as it was.
std::optional<TImageSaveFailure> SaveImageFile(const std::string& Path,
                                               const std::vector<uint8_t>& Image,
                                               bool HasCopierHeader, const TSaveOptions& Options);
