/*
 * Holds two tables of test inputs and the helpers that make them. Most entries of the first table
 * start from the sample ROM and spoil one property of it, giving bytes that MakeIn writes to a
 * file; the others, and the whole second table, come with a function that makes or names the path
 * itself. The tables hold functions, not data, so nothing is built or put on disk until a test
 * asks for that entry.
 */
#include "hostile_files.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "model/character.h"
#include "model/rom_layout.h"
#include "sample/sample_rom.h"

namespace fs = std::filesystem;
using TBytes = std::vector<uint8_t>;

namespace {

// Throws with the system's reason when a call that makes a file failed.
void Check(bool Done, const std::string& What) {
    if (!Done)
        throw std::runtime_error(What + ": " + std::strerror(errno));
}

// Size must not exceed the sample's own size, because resize would then add zero bytes instead of
// cutting.
TBytes Truncated(size_t Size) {
    TBytes image = BuildSampleRom();
    image.resize(Size);
    return image;
}

// Entry i becomes First + Step * i, kept to 16 bits and stored low byte first. With 0x1000 and
// 0x123, entry 1 is 0x1123, stored as 23 11; a Step of 0 gives every character the same pointer.
TBytes WithPointers(TBytes Image, uint16_t First, uint16_t Step) {
    for (int i = 0; i < CharacterCount; ++i) {
        const auto entry = static_cast<uint16_t>(First + Step * i);
        const auto at = static_cast<size_t>(PointerTableOffset(false) + 2 * i);
        Image[at] = static_cast<uint8_t>(entry & 0xFF);
        Image[at + 1] = static_cast<uint8_t>(entry >> 8);
    }
    return Image;
}

// The sample's bytes stay at the front and truncate extends the file with a hole that reads as
// zeros. On a file system with sparse files even 64 GiB then takes little disk space.
fs::path Sparse(const fs::path& Folder, const char* Name, off_t Size) {
    const fs::path path = Folder / Name;
    WriteFileBytes(path, BuildSampleRom());
    Check(::truncate(path.c_str(), Size) == 0, "truncate " + path.string());
    return path;
}

// It is bind that creates the file, and closing the descriptor does not remove it. The result is
// kept in bound so that the descriptor is closed before a failure throws. Since address starts
// zeroed, copying at most one byte less than sun_path holds leaves the name terminated.
fs::path Socket(const fs::path& Folder) {
    const fs::path path = Folder / "socket.smc";
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);  // the socket file stays
    Check(bound, "bind " + path.string());
    return path;
}

using O = THostileOutcome;

}  // namespace

// A stream that could not be opened stays failed through write, so the one test afterwards covers
// a failed open as well.
void WriteFileBytes(const fs::path& Path, const TBytes& Bytes) {
    std::ofstream out(Path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(Bytes.data()),
              static_cast<std::streamsize>(Bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + Path.string());
}

void PrintTo(const THostileFile& File, std::ostream* Out) {
    // Indexed by the value of THostileOutcome, so the words must stay in the order of its
    // enumerators.
    static const char* const Outcomes[] = {"unreadable", "refused", "opens"};
    *Out << File.Name << " (" << Outcomes[static_cast<int>(File.Expect)] << ")";
}

void PrintTo(const TSpecialInput& Input, std::ostream* Out) {
    *Out << Input.Name;
}

fs::path THostileFile::MakeIn(const fs::path& Folder) const {
    // Entries with their own Make leave Image empty, and calling an empty std::function throws, so
    // Make has to be tried first.
    if (Make)
        return Make(Folder);
    const fs::path path = Folder / (std::string(Name) + ".smc");
    WriteFileBytes(path, Image());
    return path;
}

// The table is built on the first call and lives until the program ends, so references to its
// entries stay valid.
const std::vector<THostileFile>& HostileFiles() {
    static const std::vector<THostileFile> files = {
        {"EmptyFile", O::Refused, "Wrong ROM version!", [] { return TBytes{}; }},
        {"Directory",
         O::Unreadable,
         "Is a directory",
         {},
         [](const fs::path& F) {
             fs::create_directory(F / "folder.smc");
             return F / "folder.smc";
         }},
        {"NoReadPermission",
         O::Unreadable,
         "Permission denied",
         {},
         [](const fs::path& F) {
             // The bytes must be written before the permissions go, as the file could not be
             // opened for writing afterwards. The case needs a user other than root, who can read
             // the file whatever its permission bits say.
             WriteFileBytes(F / "locked.smc", BuildSampleRom());
             fs::permissions(F / "locked.smc", fs::perms::none);
             return F / "locked.smc";
         }},
        {"MissingFile",
         O::Unreadable,
         "No such file",
         {},
         [](const fs::path& F) { return F / "missing.smc"; }},
        {"OneByte", O::Refused, "Wrong ROM version!", [] { return TBytes{0x20}; }},
        {"EndsBeforeVersionBytes", O::Refused, "Wrong ROM version!",
         [] { return Truncated(RomLayout::MapModeOffset); }},
        {"EndsInsideCharacterRegion", O::Refused, "The ROM image is too short!",
         [] { return Truncated(static_cast<size_t>(PointerTableOffset(false) + 1000)); }},
        {"WrongVersionBytes", O::Refused, "Wrong ROM version!",
         [] {
             TBytes image = BuildSampleRom();
             image[RomLayout::MapModeOffset + 1] = 0x14;  // cartridge type without Super FX
             return image;
         }},
        // The image ends with the bank; every record starts on its last byte.
        {"PointersOutsideImage", O::Opens, "",
         [] {
             return WithPointers(Truncated(static_cast<size_t>(CharacterRegionEnd(false))), 0xFFFF,
                                 0);
         }},
        // Entries below $8000 name bank $07's data, not the character bank.
        {"PointersOutsideBank", O::Opens, "",
         [] { return WithPointers(BuildSampleRom(), 0x1000, 0x123); }},
        {"CountsOf255Everywhere", O::Opens, "",
         [] {
             // The fill starts just after the pointer table, so the pointers still lead to their
             // records, and each count read there is 255.
             TBytes image = BuildSampleRom();
             std::fill(image.begin() + PointerTableOffset(false) + RomLayout::PointerTableSize,
                       image.begin() + CharacterRegionEnd(false), 0xFF);
             return image;
         }},
        {"CornerBytesPastVertexList", O::Opens, "",
         [] {
             // Valid corner values are twice a vertex index, so with 4 vertices they end at 6.
             // Here corner 0 gets 2 * 4 = 8 and corner 1 gets 2 * 5 + 1 = 11: all start past the
             // list, and every second one is odd too.
             TCharacters table = SampleCharacters(false);
             for (TCharacter& c : table)
                 for (TPolygon& g : c.Polygons)
                     for (size_t k = 0; k < g.Points.size(); ++k)
                         g.Points[k] = static_cast<uint8_t>(2 * (c.PointsCount + k) + (k & 1));
             return BuildRomWithCharacters(table);
         }},
        {"Size64MiB", O::Opens, "",
         [] {
             // 64 << 20 is 67108864 bytes, the very limit that the refusal of the 65 MiB file
             // quotes, so this is the largest size that must still open.
             TBytes image = BuildSampleRom();
             image.resize(size_t{64} << 20, 0x00);
             return image;
         }},
    };
    return files;
}

const std::vector<TSpecialInput>& SpecialInputs() {
    static const std::vector<TSpecialInput> inputs = {
        {"FifoWithoutWriter",
         [](const fs::path& F) {
             // Opening a FIFO for reading normally blocks until a writer comes, and none does
             // here, so a reader that opens it without checking would hang the test.
             Check(::mkfifo((F / "fifo.smc").c_str(), 0600) == 0, "mkfifo");
             return F / "fifo.smc";
         },
         "named pipe (FIFO)", true},
        {"DevZero", [](const fs::path&) { return fs::path("/dev/zero"); }, "character device"},
        {"DevUrandom", [](const fs::path&) { return fs::path("/dev/urandom"); },
         "character device"},
        {"Sparse65MiB", [](const fs::path& F) { return Sparse(F, "big.smc", off_t{65} << 20); },
         "It is 68157440 bytes, more than the 67108864 bytes"},
        {"Sparse64GiB", [](const fs::path& F) { return Sparse(F, "huge.smc", off_t{64} << 30); },
         "It is 68719476736 bytes"},
        {"Directory",
         [](const fs::path& F) {
             fs::create_directory(F / "folder.smc");
             return F / "folder.smc";
         },
         "Is a directory"},
        {"Socket", Socket, "It is a socket"},
        {"SymbolicLinkLoop",
         [](const fs::path& F) {
             // A link's target need not exist when the link is made, and a relative one is looked
             // up from the link's own folder. So a.smc leads to b.smc and back within Folder.
             fs::create_symlink("b.smc", F / "a.smc");
             fs::create_symlink("a.smc", F / "b.smc");
             return F / "a.smc";
         },
         "Too many levels of symbolic links"},
    };
    return inputs;
}
