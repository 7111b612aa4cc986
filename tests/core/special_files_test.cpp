// Special, huge and hostile files at the edges of the file system, through the core's read and
// save, through `polychar info` and `polychar edit -o`: each ends in a clear message naming
// the file, no hang, no abort, and every file on disk as it was.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "cli_runner.h"
#include "hostile_files.h"
#include "pipe_feeder.h"
#include "rom/file_io.h"
#include "sample/sample_rom.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using TBytes = std::vector<uint8_t>;

// The usual unprivileged user id on Linux, used below as the group id as well.
constexpr uid_t Nobody = 65534;

// --- Reading -----------------------------------------------------------------------------

class SpecialInputTest : public ::testing::TestWithParam<TSpecialInput> {
protected:
    // GoogleTest builds a new fixture for each test, so every case makes its special file in a
    // folder of its own.
    TTempDir Dir;
};

// Reads with `TReadSource::RegularFile`, which must turn down every input in the table, even those
// that a stream read would accept.
TEST_P(SpecialInputTest, TheWindowsReadRefusesItSayingWhatItIs) {
    const fs::path path = GetParam().Make(Dir.Path());
    // Filled beforehand, so a read that clears or partly fills the buffer before failing is
    // noticed.
    TBytes bytes{1, 2, 3};
    std::string reason;
    EXPECT_FALSE(ReadFileBytes(path, bytes, reason, TReadSource::RegularFile));
    EXPECT_NE(reason.find(GetParam().Refusal), std::string::npos) << reason;
    EXPECT_EQ(bytes, (TBytes{1, 2, 3})) << "a refused read leaves the buffer as it was";
}

TEST_P(SpecialInputTest, PolycharInfoEndsAtOnceWithStatusOne) {
    const fs::path path = GetParam().Make(Dir.Path());
    // A hang is ended by timeout (status 124) and fails the test; a few seconds leave room for
    // a loaded machine and the sanitizer build.
    const fs::path err = Dir / "stderr.txt";
    // Standard input is /dev/null so the program cannot wait for the terminal, and only the error
    // output is kept. The paths are quoted because the line goes through a shell.
    const std::string command = "timeout 3 " + Quoted(POLYCHAR_CLI) + " info " +
                                Quoted(path.string()) + " </dev/null >/dev/null 2>" +
                                Quoted(err.string());
    // `std::system` returns a wait status, not an exit code. It is decoded below, and an end by a
    // signal becomes -1, which can never equal the expected 1.
    const int raw = std::system(command.c_str());
    TCliRun run;
    run.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.Err = ReadText(err);
    EXPECT_EQ(run.Status, 1) << run.Err;
    // An input that can be read as a stream gets past the reading and fails on its content
    // instead. The others must fail at the read, with a message that gives both the reason and the
    // path.
    if (GetParam().StreamReadsIt) {
        EXPECT_NE(run.Err.find("Wrong ROM version!"), std::string::npos) << run.Err;
    } else {
        EXPECT_NE(run.Err.find(GetParam().Refusal), std::string::npos) << run.Err;
        EXPECT_NE(run.Err.find(path.string()), std::string::npos) << run.Err;
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, SpecialInputTest, ::testing::ValuesIn(SpecialInputs()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Opening a FIFO for reading normally waits for a writer. The regular-file read must refuse it
// without waiting, while the stream read must succeed and deliver no bytes, since nobody has
// written any.
TEST(SpecialInput, AFifoWithoutWriterNeverBlocksEitherRead) {
    TTempDir dir;
    const fs::path fifo = dir / "fifo.smc";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    TBytes bytes;
    std::string reason;
    // Were the open to block, this test would hang instead of finishing.
    EXPECT_FALSE(ReadFileBytes(fifo, bytes, reason, TReadSource::RegularFile));
    EXPECT_TRUE(ReadFileBytes(fifo, bytes, reason, TReadSource::Stream)) << reason;
    EXPECT_TRUE(bytes.empty());
}

TEST(SpecialInput, APipeIsReadWholeAsAStream) {
    const TBytes image = BuildSampleRom();
    TBytes bytes;
    std::string reason;
    bool read = false;
    {
        // The feeder lives only inside this block and is gone before the checks, so a failed
        // ASSERT cannot leave it running. `read` is declared outside to carry the result over.
        const TPipeFeeder pipe(image);
        read = ReadFileBytes(pipe.Path(), bytes, reason, TReadSource::Stream);
    }
    ASSERT_TRUE(read) << reason;
    EXPECT_EQ(bytes, image);
}

TEST(SpecialInput, AStreamLongerThanTheCapIsRefused) {
    TBytes bytes;
    std::string reason;
    // The writer meets a closed pipe at the end: an error, not a signal that ends the tests.
    std::signal(SIGPIPE, SIG_IGN);
    // `ends[0]` is the reading end, handed over by its path under /dev/fd; `ends[1]` belongs to
    // the writer thread.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    // The writer never stops by itself, only when a write fails. The read below therefore cannot
    // finish by reaching the end of the stream; only the cap of 1 << 20 = 1048576 bytes can end
    // it.
    std::thread writer([&] {
        std::vector<uint8_t> zeros(65536);
        while (::write(ends[1], zeros.data(), zeros.size()) > 0) {
        }
        ::close(ends[1]);
    });
    EXPECT_FALSE(ReadFileBytes("/dev/fd/" + std::to_string(ends[0]), bytes, reason,
                               TReadSource::Stream, 1 << 20));
    ::close(ends[0]);  // the writer then fails with EPIPE and stops
    // Joined only after the reading end is closed. In the other order the writer could sit in a
    // write to a full pipe and the join would wait forever.
    writer.join();
    EXPECT_NE(reason.find("more than the 1048576 bytes"), std::string::npos) << reason;
    EXPECT_TRUE(bytes.empty());
}

// The same image goes in by path, through a process substitution and through standard input as
// "-". The output of the first run is the reference for the other two.
TEST(SpecialInput, PolycharReadsAPipeAndStandardInput) {
    TTempDir dir;
    const fs::path image = dir / "s.smc";
    WriteBytes(image, BuildSampleRom());
    const fs::path out = dir / "out.txt";
    const auto run = [&](const std::string& Shell) {
        // The shell is named because `<(...)` is bash syntax, which the plain sh behind
        // `std::system` need not know. The redirection stands outside the quoted part, so it
        // catches the output of the whole pipeline.
        const std::string command = "bash -c " + Quoted(Shell) + " >" + Quoted(out.string());
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    const std::string cli = Quoted(POLYCHAR_CLI);
    ASSERT_EQ(run(cli + " info " + Quoted(image.string())), 0);
    const std::string expected = ReadText(out);
    EXPECT_EQ(run(cli + " info <(cat " + Quoted(image.string()) + ")"), 0);
    EXPECT_EQ(ReadText(out), expected);
    EXPECT_EQ(run("cat " + Quoted(image.string()) + " | " + cli + " info -"), 0);
    EXPECT_EQ(ReadText(out), expected);
}

// --- Saving ------------------------------------------------------------------------------

// What a path is on disk, to tell that a refused save left it alone.
struct TOnDisk {
    // The defaults describe a path with nothing there, so a file that appears or vanishes makes
    // two snapshots unequal.
    bool Exists = false;
    mode_t Mode = 0;
    uid_t Owner = 0;
    std::string Link;
    TBytes Bytes;

    static TOnDisk Of(const fs::path& Path) {
        TOnDisk d;
        struct stat st {};
        // `lstat` describes a link itself and not its target, so dangling links and loops can be
        // recorded too.
        if (::lstat(Path.c_str(), &st) != 0)
            return d;
        d.Exists = true;
        d.Mode = st.st_mode;
        d.Owner = st.st_uid;
        // Contents are read for regular files only. Opening a FIFO here could block, and for
        // devices and folders the mode and owner have to do.
        if (S_ISLNK(st.st_mode))
            d.Link = fs::read_symlink(Path).string();
        else if (S_ISREG(st.st_mode))
            d.Bytes = ReadBytes(Path);
        return d;
    }
    bool operator==(const TOnDisk&) const = default;
};

// A path that a save must refuse. `Refusal` is a part of the expected message, and the two flags
// say which rights the case needs or must lack.
struct TSpecialOutput {
    const char* Name;
    // Makes OUT (and any other file that must survive); returns OUT.
    std::function<fs::path(const TTempDir&)> Make;
    const char* Refusal;
    bool RootOnly = false;
    bool AsNobody = false;  // the user lacks the permission: run the save as "nobody"
};

void PrintTo(const TSpecialOutput& Output, std::ostream* Out) {
    *Out << Output.Name;
}

// Short contents unlike the sample image, so a file that was overwritten is easy to tell from one
// left alone.
const TBytes Old = {'o', 'l', 'd'};

const std::vector<TSpecialOutput>& SpecialOutputs() {
    static const std::vector<TSpecialOutput> outputs = {
        {"DeviceNode",
         [](const TTempDir& D) {
             const fs::path path = D / "null.smc";
             // An EXPECT, since an ASSERT returns without a value and cannot be used in a function
             // that returns a path. Making a device node needs root, hence the `RootOnly` flag at
             // the end of this entry.
             EXPECT_EQ(::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
             return path;
         },
         "It is a character device, not a regular file", true},
        {"Fifo",
         [](const TTempDir& D) {
             EXPECT_EQ(::mkfifo((D / "fifo.smc").c_str(), 0666), 0);
             return D / "fifo.smc";
         },
         "It is a named pipe (FIFO), not a regular file"},
        {"Directory",
         [](const TTempDir& D) {
             fs::create_directory(D / "folder.smc");
             return D / "folder.smc";
         },
         "Is a directory"},
        {"ReadOnlyFile",
         [](const TTempDir& D) {
             // Written first and locked afterwards; the other way round, an ordinary user could
             // not fill the file.
             WriteBytes(D / "locked.smc", Old);
             fs::permissions(D / "locked.smc", fs::perms::owner_read | fs::perms::group_read |
                                                   fs::perms::others_read);
             return D / "locked.smc";
         },
         "The file is not writable", false, true},
        {"LinkLoop",
         [](const TTempDir& D) {
             // Each link names the other, relative to their common folder, so following either
             // never arrives at a file.
             fs::create_symlink("loop-b.smc", D / "loop-a.smc");
             fs::create_symlink("loop-a.smc", D / "loop-b.smc");
             return D / "loop-a.smc";
         },
         "Too many levels of symbolic links"},
        {"InsideALinkLoop",
         [](const TTempDir& D) {
             // Here the loop is in the folder part of the path: out.smc cannot even be looked up,
             // so the failure comes from reaching the folder and not from the file itself.
             fs::create_symlink("loop-b", D / "loop-a");
             fs::create_symlink("loop-a", D / "loop-b");
             return D / "loop-a" / "out.smc";
         },
         "Too many levels of symbolic links"},
        {"MissingFolder", [](const TTempDir& D) { return D / "no-such-folder" / "out.smc"; },
         "No such file or directory"},
        {"FolderNotWritable",
         [](const TTempDir& D) {
             fs::create_directory(D / "shut");
             WriteBytes(D / "shut" / "out.smc", Old);
             // The file is open to everyone, so only the folder can be the cause of the refusal:
             // the save needs to create its temporary file there.
             fs::permissions(D / "shut" / "out.smc", fs::perms::all);
             // Nobody but root may add a file here (and the test drops root's rights).
             fs::permissions(D / "shut", fs::perms::owner_read | fs::perms::owner_exec |
                                             fs::perms::group_read | fs::perms::group_exec |
                                             fs::perms::others_read | fs::perms::others_exec);
             return D / "shut" / "out.smc";
         },
         "Cannot create a temporary file", false, true},
    };
    return outputs;
}

class SpecialOutputTest : public ::testing::TestWithParam<TSpecialOutput> {
protected:
    // Runs before the case's file is made. A skip returns from here at once, and the test body
    // then does not run.
    void SetUp() override {
        if (GetParam().RootOnly && ::geteuid() != 0)
            GTEST_SKIP() << "only root may make a device node";
        // The save runs as "nobody", who must be able to reach the folder.
        fs::permissions(Dir.Path(), fs::perms::all);
    }
    // Gives the owner back the right to write in "shut", without which its contents could not be
    // deleted. Most cases have no such folder; the error code takes that failure silently.
    void TearDown() override {
        std::error_code ec;
        fs::permissions(Dir / "shut", fs::perms::owner_all, fs::perm_options::add, ec);
    }
    // Everything in the folder, recursively, as it stands (a temporary file left behind or a
    // replaced file shows up here).
    std::vector<std::pair<std::string, TOnDisk>> Listing() const {
        std::vector<std::pair<std::string, TOnDisk>> all;
        std::error_code ec;
        // The iterator does not follow links to folders, so looping links are listed once and not
        // walked. Errors go to `ec` instead of being thrown.
        for (auto it = fs::recursive_directory_iterator(Dir.Path(), ec);
             it != fs::recursive_directory_iterator(); it.increment(ec))
            all.emplace_back(it->path().string(), TOnDisk::Of(it->path()));
        // Directory order is unspecified, so the entries are sorted by path before two listings
        // can be compared as vectors.
        std::sort(all.begin(), all.end(),
                  [](const auto& A, const auto& B) { return A.first < B.first; });
        return all;
    }
    TTempDir Dir;
};

// Runs Save in a child that, where the case asks, has dropped root's privileges; returns
// whether it saved and its reason.
std::pair<bool, std::string> SaveInChild(bool AsNobody,
                                         const std::function<bool(std::string&)>& Save) {
    // The pipe brings back the reason and the exit status brings back whether it saved; nothing
    // else the child changes in memory reaches the parent.
    int ends[2];
    if (::pipe(ends) != 0)
        return {false, "pipe"};
    // Rights dropped with `setuid` cannot be regained, so the save runs in a child and the test
    // process keeps its own for the next cases.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        // The order matters: groups and group id go first, because after `setuid` the process may
        // no longer change them. If a step fails, the child leaves with 99 and no reason, so the
        // check of the message fails instead of the save running as root.
        if (AsNobody && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
            ::_exit(99);
        std::string reason;
        // The child leaves by `_exit` right after this, so it neither goes on with the remaining
        // tests nor flushes output buffers copied from the parent.
        const bool saved = Save(reason);
        (void)!::write(ends[1], reason.data(), reason.size());
        ::_exit(saved ? 0 : 1);
    }
    ::close(ends[1]);
    std::string reason;
    char buffer[512];
    // Reads until end of file, which comes only because the parent closed its own writing end
    // first. Reading before `waitpid` also keeps a long reason from blocking the child on a full
    // pipe.
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        reason.append(buffer, static_cast<size_t>(n));
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Only a normal exit with 0 counts as saved; a crash or the 99 from above is reported as not
    // saved.
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, reason};
}

TEST_P(SpecialOutputTest, TheCoreSaveRefusesItAndChangesNothing) {
    const fs::path out = GetParam().Make(Dir);
    // Taken after the case has made its files, so it holds the exact state that the refused save
    // must leave behind.
    const auto before = Listing();
    const TBytes image = BuildSampleRom();
    const auto [saved, reason] = SaveInChild(GetParam().AsNobody, [&](std::string& Reason) {
        return SaveFileAtomically(out.string(), image, Reason);
    });
    EXPECT_FALSE(saved);
    EXPECT_NE(reason.find(GetParam().Refusal), std::string::npos) << reason;
    EXPECT_EQ(Listing(), before) << "nothing on disk changed, no temporary file is left";
}

TEST_P(SpecialOutputTest, PolycharEditRefusesItWithStatusOne) {
    const fs::path out = GetParam().Make(Dir);
    // Put next to the case's folder and not in it, so that the input and the error log do not show
    // up in `Listing()`. The name is built from the folder's own name.
    const fs::path rom = Dir.Path().parent_path() / (Dir.Path().filename().string() + ".rom");
    WriteBytes(rom, BuildSampleRom());
    const auto before = Listing();
    std::string command = "timeout 20 ";
    // The counterpart of `SaveInChild` for a command line. Without root the switch is neither
    // possible nor needed, since an ordinary user already lacks the permission.
    if (GetParam().AsNobody && ::geteuid() == 0)
        command += "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    command += Quoted(POLYCHAR_CLI) + " edit " + Quoted(rom.string()) + " -o " +
               Quoted(out.string()) + " </dev/null 2>" + Quoted(rom.string() + ".err");
    // The command may run as "nobody", who has to be able to read the input. Were it unreadable,
    // the run would fail for the wrong reason.
    fs::permissions(rom, fs::perms::all);
    const int raw = std::system(command.c_str());
    const std::string err = ReadText(rom.string() + ".err");
    // Both files lie outside the temporary folder, so they are removed by hand, before the checks.
    fs::remove(rom);
    fs::remove(rom.string() + ".err");
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1) << err;
    EXPECT_NE(err.find(GetParam().Refusal), std::string::npos) << err;
    EXPECT_NE(err.find(out.string()), std::string::npos) << "the message names the file: " << err;
    EXPECT_EQ(Listing(), before);
}

INSTANTIATE_TEST_SUITE_P(Outputs, SpecialOutputTest, ::testing::ValuesIn(SpecialOutputs()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Each planted link points at the victim, so a save that opened one of these names for writing
// would overwrite it. The victim must keep its old bytes while the new image arrives in `out`.
TEST(SpecialOutput, LinksPlantedAtTheTemporaryNamesAreNeverFollowed) {
    TTempDir dir;
    const fs::path out = dir / "out.smc";
    const fs::path victim = dir / "victim.smc";
    WriteBytes(out, Old);
    WriteBytes(victim, Old);
    // The name older versions used, and names a guessing neighbour might try.
    for (const std::string name :
         {"out.smc.polychar-tmp", ".out.smc.000000", ".out.smc.tmp", ".out.smc.XXXXXX", "out.smc~"})
        fs::create_symlink(victim, dir / name);
    const TBytes image = BuildSampleRom();
    std::string reason;
    ASSERT_TRUE(SaveFileAtomically(out.string(), image, reason)) << reason;
    EXPECT_EQ(ReadBytes(victim), Old);
    // A save that renamed one of the planted links over `out` would leave a link here.
    EXPECT_FALSE(fs::is_symlink(out));
    EXPECT_EQ(ReadBytes(out), image);
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.Path()))
        ++entries;
    EXPECT_EQ(entries, 7u) << "out, victim and the five links: no temporary file is left";
}

TEST(SpecialOutput, KeepsPermissionsOwnerAndGroup) {
    TTempDir dir;
    const fs::path out = dir / "shared.smc";
    WriteBytes(out, Old);
    // 0640 differs from both 0600, the mode `mkstemp` gives, and the usual 0644, so neither
    // default could pass for the kept mode.
    ASSERT_EQ(::chmod(out.c_str(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        // Only root may give a file to another user. In an ordinary run the owner stays the
        // current user, and the comparison below is made against that.
        ASSERT_EQ(::chown(out.c_str(), Nobody, Nobody), 0);
    }
    struct stat before {};
    ASSERT_EQ(::stat(out.c_str(), &before), 0);
    std::string reason;
    ASSERT_TRUE(SaveFileAtomically(out.string(), BuildSampleRom(), reason)) << reason;
    struct stat after {};
    ASSERT_EQ(::stat(out.c_str(), &after), 0);
    // The mask drops the file type and keeps the permission bits along with set-user-id,
    // set-group-id and sticky.
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_NE(after.st_ino, before.st_ino) << "replaced by rename, not rewritten in place";
}

TEST(SpecialOutput, ANewFileGetsTheUsualPermissions) {
    TTempDir dir;
    // The expected mode depends on the umask, so it is fixed here: 0666 without 022 is 0644. It
    // holds for the whole process and is put back before the first ASSERT, which might leave the
    // test early.
    const mode_t mask = ::umask(022);
    std::string reason;
    const bool saved = SaveFileAtomically((dir / "new.smc").string(), Old, reason);
    ::umask(mask);
    ASSERT_TRUE(saved) << reason;
    struct stat st {};
    ASSERT_EQ(::stat((dir / "new.smc").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u) << "not mkstemp's 0600";
}

// The link's target does not exist yet. The save must create it under the target's name, resolved
// in the link's own folder, and leave the link as a link.
TEST(SpecialOutput, ADanglingLinkIsWrittenThroughToItsTarget) {
    TTempDir dir;
    fs::create_symlink("target.smc", dir / "link.smc");
    std::string reason;
    ASSERT_TRUE(SaveFileAtomically((dir / "link.smc").string(), Old, reason)) << reason;
    EXPECT_TRUE(fs::is_symlink(dir / "link.smc"));
    EXPECT_EQ(ReadBytes(dir / "target.smc"), Old);
}

}  // namespace
