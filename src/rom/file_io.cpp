#include "rom/file_io.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string SystemReason(int Error) {
    return std::strerror(Error);
}

// What a file that is not a regular one is, in words for a refusal.
std::string KindOf(mode_t Mode) {
    if (S_ISDIR(Mode))
        return SystemReason(EISDIR);
    if (S_ISFIFO(Mode))
        return "It is a named pipe (FIFO), not a regular file";
    if (S_ISCHR(Mode))
        return "It is a character device, not a regular file";
    if (S_ISBLK(Mode))
        return "It is a block device, not a regular file";
    if (S_ISSOCK(Mode))
        return "It is a socket, not a regular file";
    return "It is not a regular file";
}

std::string TooLarge(uint64_t Size, uint64_t Limit, const char* Kind) {
    return "It is " + std::to_string(Size) + " bytes, more than the " + std::to_string(Limit) +
           " bytes any " + Kind + " can have";
}

// Closes a descriptor on every path out of a function.
class TFd {
public:
    explicit TFd(int Fd) : FFd(Fd) {}
    ~TFd() {
        if (FFd >= 0)
            ::close(FFd);
    }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int Get() const { return FFd; }
    int Release() {
        const int fd = FFd;
        FFd = -1;
        return fd;
    }

private:
    int FFd;
};

// One read, retried when a signal interrupts it.
ssize_t ReadRetrying(int Fd, void* Buffer, size_t Count) {
    ssize_t got;
    do
        got = ::read(Fd, Buffer, Count);
    while (got < 0 && errno == EINTR);
    return got;
}

// Appends what Fd holds to Bytes until its end or until Bytes holds Stop bytes. Through a
// small buffer that stays in the cache, so that Bytes' memory is written once and never
// zero-filled first.
bool ReadUpTo(int Fd, uint64_t Stop, std::vector<uint8_t>& Bytes, std::string& Reason) {
    uint8_t chunk[65536];
    while (Bytes.size() < Stop) {
        const uint64_t wanted = std::min<uint64_t>(sizeof chunk, Stop - Bytes.size());
        const ssize_t got = ReadRetrying(Fd, chunk, static_cast<size_t>(wanted));
        if (got < 0) {
            Reason = SystemReason(errno);
            return false;
        }
        if (got == 0)
            break;
        Bytes.insert(Bytes.end(), chunk, chunk + got);
    }
    return true;
}

// Reads until the end, at most Limit bytes; growing only by what arrives.
bool ReadStream(int Fd, std::vector<uint8_t>& Out, std::string& Reason, uint64_t Limit,
                const char* Kind) {
    std::vector<uint8_t> bytes;
    // One byte more than allowed tells a stream at the limit from one beyond it.
    const uint64_t stop = Limit < UINT64_MAX ? Limit + 1 : Limit;
    if (!ReadUpTo(Fd, stop, bytes, Reason))
        return false;
    if (bytes.size() > Limit) {
        Reason =
            "It holds more than the " + std::to_string(Limit) + " bytes any " + Kind + " can have";
        return false;
    }
    Out = std::move(bytes);
    return true;
}

// Has the kernel map the pages of a fresh large buffer in one call, and says whether it did: a
// megabyte touched a page at a time costs about as much again as reading the file into it.
// Memory the allocator hands back from earlier use is mapped already (its last page tells),
// small buffers hardly gain, and a kernel that does not know the call is left alone.
bool MapFreshPages(std::vector<uint8_t>& Bytes) {
#ifdef MADV_POPULATE_WRITE
    const auto page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    if (page == 0 || Bytes.capacity() < 16 * page)
        return false;
    const auto start = reinterpret_cast<uintptr_t>(Bytes.data());
    const uintptr_t begin = (start + page - 1) & ~(page - 1);
    const uintptr_t end = (start + Bytes.capacity()) & ~(page - 1);
    unsigned char mapped = 0;
    if (end <= begin ||
        (::mincore(reinterpret_cast<void*>(end - page), page, &mapped) == 0 && (mapped & 1) != 0))
        return false;
    return ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE) == 0;
#else
    (void)Bytes;
    return false;
#endif
}

// A regular file of known size: one allocation of that size, then reads until it is full or
// the file ends early (a file that shrinks meanwhile is read as it stands, one that grows is
// read up to the size it had). Fresh pages are filled through the small buffer rather than
// zero-filled first; memory used before is cheap to zero, and one read call then costs less
// than one per 64 KiB.
bool ReadRegular(int Fd, uint64_t Size, std::vector<uint8_t>& Out, std::string& Reason) {
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(Size));
    if (MapFreshPages(bytes)) {
        if (!ReadUpTo(Fd, Size, bytes, Reason))
            return false;
        Out = std::move(bytes);
        return true;
    }
    bytes.resize(static_cast<size_t>(Size));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ReadRetrying(Fd, bytes.data() + done, bytes.size() - done);
        if (got < 0) {
            Reason = SystemReason(errno);
            return false;
        }
        if (got == 0)
            break;
        done += static_cast<size_t>(got);
    }
    bytes.resize(done);
    Out = std::move(bytes);
    return true;
}

bool WriteAll(int Fd, const uint8_t* Data, size_t Size, std::string& Reason) {
    size_t done = 0;
    while (done < Size) {
        const ssize_t put = ::write(Fd, Data + done, Size - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            Reason = SystemReason(errno);
            return false;
        }
        done += static_cast<size_t>(put);
    }
    return true;
}

std::string FolderOf(const std::string& Path) {
    const auto slash = Path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : Path.substr(0, slash);
}

std::string NameOf(const std::string& Path) {
    const auto slash = Path.find_last_of('/');
    return slash == std::string::npos ? Path : Path.substr(slash + 1);
}

// The permission bits a newly created file gets under the process's umask.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void SyncFolder(const std::string& Folder) {
    const int fd = ::open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);  // best effort: the rename itself already happened
        ::close(fd);
    }
}

}  // namespace

bool ReadFileBytes(const std::string& Path, std::vector<uint8_t>& Bytes, std::string& Reason,
                   TReadSource Source, uint64_t Limit, const char* Kind) {
    const bool streams = Source == TReadSource::Stream;
    int raw = -1;
    if (streams && Path == "-") {
        raw = ::dup(STDIN_FILENO);
    } else {
        if (Path.empty()) {
            Reason = SystemReason(ENOENT);
            return false;
        }
        // Non-blocking, so that a FIFO with no writer cannot hang the open.
        raw = ::open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    }
    if (raw < 0) {
        const int error = errno;
        // A socket cannot be opened at all; say what it is rather than "No such device".
        struct stat st {};
        Reason = error == ENXIO && ::stat(Path.c_str(), &st) == 0 ? KindOf(st.st_mode)
                                                                  : SystemReason(error);
        return false;
    }
    TFd fd(raw);
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) {
        Reason = SystemReason(errno);
        return false;
    }
    if (S_ISREG(st.st_mode)) {
        if (static_cast<uint64_t>(st.st_size) > Limit) {
            Reason = TooLarge(static_cast<uint64_t>(st.st_size), Limit, Kind);
            return false;
        }
        return ReadRegular(fd.Get(), static_cast<uint64_t>(st.st_size), Bytes, Reason);
    }
    // Standard input is whatever the shell connected (a pipe, a terminal, /dev/null); the cap
    // still bounds it. A named path must be a regular file or, for polychar, a pipe.
    const bool standardInput = streams && Path == "-";
    if (S_ISDIR(st.st_mode) || !(S_ISFIFO(st.st_mode) ? streams : standardInput)) {
        Reason = KindOf(st.st_mode);
        return false;
    }
    // A pipe: now that it is known to be one, wait for its writer as a pipe reader should.
    const int flags = ::fcntl(fd.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) < 0) {
        Reason = SystemReason(errno);
        return false;
    }
    return ReadStream(fd.Get(), Bytes, Reason, Limit, Kind);
}

std::string NotARegularFile(const std::string& Path) {
    struct stat st {};
    if (::stat(Path.c_str(), &st) != 0)
        return errno == ENOENT ? std::string() : SystemReason(errno);
    return S_ISREG(st.st_mode) ? std::string() : KindOf(st.st_mode);
}

bool ResolveSaveTarget(const std::string& Path, std::string& Target, std::string& Reason) {
    if (Path.empty()) {
        Reason = "No file name to save to";
        return false;
    }
    std::string current = Path;
    // Follow the chain link by link so that a link to a file not yet there still names it.
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno == ENOENT) {
                // A new file: its folder must be reachable, which the save itself reports.
                Target = current;
                return true;
            }
            Reason = SystemReason(errno);
            return false;
        }
        if (!S_ISLNK(st.st_mode)) {
            Target = current;
            return true;
        }
        if (hops >= 40) {
            Reason = SystemReason(ELOOP);
            return false;
        }
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
        if (n < 0) {
            Reason = SystemReason(errno);
            return false;
        }
        link.resize(static_cast<size_t>(n));
        current = (!link.empty() && link[0] == '/') ? link : FolderOf(current) + "/" + link;
    }
}

namespace {

// ".NAME.XXXXXX" beside the target; for a name too long to take the 8 more characters, a hash
// of the name stands in for it.
std::string TemporaryName(const std::string& Folder, const std::string& Name) {
    const long longest = ::pathconf(Folder.c_str(), _PC_NAME_MAX);
    const size_t limit = longest > 0 ? static_cast<size_t>(longest) : NAME_MAX;
    if (Name.size() + 8 <= limit)
        return Folder + "/." + Name + ".XXXXXX";
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (const char c : Name)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return Folder + "/." + hex + ".XXXXXX";
}

// Links: Follow writes through a symbolic link to its target; Replace puts the file in the
// link's place.
enum class TLinks { Follow, Replace };

bool SaveFile(const std::string& Path, const uint8_t* Data, size_t Size, std::string& Reason,
              TLinks Links) {
    struct stat given {};
    // What the name stands for, the kernel's own links (/dev/stdout onto a pipe) included.
    if (Links == TLinks::Follow && ::stat(Path.c_str(), &given) == 0 && !S_ISREG(given.st_mode)) {
        Reason = KindOf(given.st_mode);
        return false;
    }
    std::string target = Path;
    if (Links == TLinks::Follow && !ResolveSaveTarget(Path, target, Reason))
        return false;
    if (Path.empty()) {
        Reason = "No file name to save to";
        return false;
    }

    struct stat old {};
    bool exists = (Links == TLinks::Follow ? ::stat(target.c_str(), &old)
                                           : ::lstat(target.c_str(), &old)) == 0;
    if (!exists && errno != ENOENT) {
        Reason = SystemReason(errno);
        return false;
    }
    if (exists && S_ISLNK(old.st_mode))
        exists = false;  // replaced: the new file takes the link's place as a new file
    if (exists) {
        if (!S_ISREG(old.st_mode)) {
            Reason = KindOf(old.st_mode);
            return false;
        }
        // Effective ids: the check the kernel would make if the file were opened for writing.
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
            Reason = errno == EACCES || errno == EROFS ? "The file is not writable"
                                                       : SystemReason(errno);
            return false;
        }
    }

    const std::string folder = FolderOf(target);
    std::string temp = TemporaryName(folder, NameOf(target));
    // mkstemp creates the name exclusively (O_CREAT | O_EXCL), so no planted file or link at
    // that name can be followed or reused.
    const int raw = ::mkostemp(temp.data(), O_CLOEXEC);
    if (raw < 0) {
        Reason = "Cannot create a temporary file in \"" + folder + "\": " + SystemReason(errno);
        return false;
    }
    TFd fd(raw);
    auto discard = [&](const std::string& Why) {
        ::unlink(temp.c_str());
        Reason = Why;
        return false;
    };
    if (!WriteAll(fd.Get(), Data, Size, Reason))
        return discard(Reason);
    const mode_t mode = exists ? (old.st_mode & 07777) : NewFileMode();
    if (::fchmod(fd.Get(), mode) != 0)
        return discard(SystemReason(errno));
    if (exists && (old.st_uid != ::geteuid() || old.st_gid != ::getegid())) {
        // Keep the owner where allowed (root), else at least the group; neither is an error.
        if (::fchown(fd.Get(), old.st_uid, old.st_gid) != 0)
            if (::fchown(fd.Get(), static_cast<uid_t>(-1), old.st_gid) != 0)
                errno = 0;
        // chown clears set-id bits; put the old mode back where that is still allowed.
        if (::fchmod(fd.Get(), mode) != 0)
            errno = 0;
    }
    if (::fsync(fd.Get()) != 0)
        return discard(SystemReason(errno));
    if (::close(fd.Release()) != 0)
        return discard(SystemReason(errno));
    if (::rename(temp.c_str(), target.c_str()) != 0)
        return discard(SystemReason(errno));
    SyncFolder(folder);
    return true;
}

}  // namespace

bool SaveFileAtomically(const std::string& Path, const uint8_t* Data, size_t Size,
                        std::string& Reason) {
    return SaveFile(Path, Data, Size, Reason, TLinks::Follow);
}

bool SaveFileReplacing(const std::string& Path, const std::vector<uint8_t>& Bytes,
                       std::string& Reason) {
    return SaveFile(Path, Bytes.data(), Bytes.size(), Reason, TLinks::Replace);
}
