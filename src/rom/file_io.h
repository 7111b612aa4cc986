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
// read up to Limit; the refusal says it is more than "any KIND can have". Opening never blocks. On
// failure Bytes is unchanged and Reason says why, as a sentence to show after the file's name.
bool ReadFileBytes(const std::string& Path, std::vector<uint8_t>& Bytes, std::string& Reason,
                   TReadSource Source = TReadSource::RegularFile, uint64_t Limit = MaxFileSize,
                   const char* Kind = "image");

// Replaces Path with Size bytes: a temporary file with a unique name beside the target, created
// exclusively, written, flushed to disk, then renamed over it. A symbolic link is written
// through to its target; an existing target keeps its permissions and, where the process may
// set them, its owner and group. A target that is not a regular file (also one reached through
// the kernel's links, /dev/stdout onto a pipe) or that the user may not write is refused. A name
// too long for the temporary name beside it gets a hashed temporary name. On failure nothing on
// disk changes and Reason says why.
bool SaveFileAtomically(const std::string& Path, const uint8_t* Data, size_t Size,
                        std::string& Reason);
inline bool SaveFileAtomically(const std::string& Path, const std::vector<uint8_t>& Bytes,
                               std::string& Reason) {
    return SaveFileAtomically(Path, Bytes.data(), Bytes.size(), Reason);
}

// The same, except that a symbolic link at Path is not followed: the file replaces the link
// itself (for a backup beside the file, so that nothing planted there is written through).
bool SaveFileReplacing(const std::string& Path, const std::vector<uint8_t>& Bytes,
                       std::string& Reason);

// Empty when Path is a regular file (through its links) or nothing at all; otherwise what it
// is ("It is a named pipe (FIFO), not a regular file") or why it cannot be told. Never opens it.
std::string NotARegularFile(const std::string& Path);

// Where a save of Path would land: Path itself, or the end of its chain of symbolic links.
// False with Reason when the chain cannot be followed (a loop, a component that is no folder).
bool ResolveSaveTarget(const std::string& Path, std::string& Target, std::string& Reason);
