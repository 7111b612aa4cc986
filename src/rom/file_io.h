#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The one way this program reads a file and the one way it saves one. Every front end goes
// through here so that special files, huge files and shared folders are handled alike.

// Far beyond any SNES image (the largest are 6 MiB); also the cap for patches and tables.
inline constexpr uint64_t MaxFileSize = 64ull * 1024 * 1024;

// What a read accepts besides a regular file.
enum class TReadSource {
    RegularFile,  // the window: a FIFO there would only ever be a mistake
    Stream,       // polychar: also a pipe, and "-" for standard input
};

// Reads the whole file into Bytes. A directory, device, socket (and a FIFO unless Source is
// Stream) is refused with what it is; "-" with Stream reads standard input, whatever it is
// connected to. A file larger than Limit is refused before anything is allocated; a stream is
// read up to Limit. Opening never blocks. On failure Bytes is unchanged and Reason says why, as a
// sentence to show after the file's name.
bool ReadFileBytes(const std::string& Path, std::vector<uint8_t>& Bytes, std::string& Reason,
                   TReadSource Source = TReadSource::RegularFile, uint64_t Limit = MaxFileSize);

// Replaces Path with Size bytes: a temporary file with a unique name beside the target, created
// exclusively, written, flushed to disk, then renamed over it. A symbolic link is written
// through to its target; an existing target keeps its permissions and, where the process may
// set them, its owner and group. A target that is not a regular file or that the user may not
// write is refused. On failure nothing on disk changes and Reason says why.
bool SaveFileAtomically(const std::string& Path, const uint8_t* Data, size_t Size,
                        std::string& Reason);
inline bool SaveFileAtomically(const std::string& Path, const std::vector<uint8_t>& Bytes,
                               std::string& Reason) {
    return SaveFileAtomically(Path, Bytes.data(), Bytes.size(), Reason);
}

// Where a save of Path would land: Path itself, or the end of its chain of symbolic links.
// False with Reason when the chain cannot be followed (a loop, a component that is no folder).
bool ResolveSaveTarget(const std::string& Path, std::string& Target, std::string& Reason);
