// polychar diff, patch and checksum, and --backup, run as a program on synthetic images.

#include <gtest/gtest.h>

#include <filesystem>

#include "cli_runner.h"
#include "patch/patch_file.h"
#include "rom/snes_checksum.h"
#include "sample/sample_rom.h"
#include "temp_dir.h"

namespace {

using TBytes = std::vector<uint8_t>;

// The sample image and an edited copy: character bytes changed, a record moved, the size kept.
struct TImages {
    // Members are initialised in the order they are declared, so Dir must stay above the two paths
    // built from it, and Original above its copy Edited.
    TTempDir Dir;
    TBytes Original = BuildSampleRom();
    TBytes Edited = Original;
    std::filesystem::path OriginalFile = Dir / "original.smc";
    std::filesystem::path EditedFile = Dir / "edited.smc";

    // Runs after the member initialisers, so both images and both paths are ready. Once it
    // returns, the directory holds exactly these two files, which UsageErrors counts on.
    TImages() {
        const size_t at = 0x47400;
        // Moves the first 7 bytes of a 900-byte window to its end and shifts the other 893 down by
        // 7. The bytes stay the same and only their places change.
        std::rotate(Edited.begin() + at, Edited.begin() + at + 7, Edited.begin() + at + 900);
        // The rotation alone keeps the sum of all bytes, and the SNES checksum is such a sum.
        // Flipping bits in one byte is what makes the edited image fail its checksum in
        // ChecksumReportsAndFixes.
        Edited[at + 3] ^= 0x5A;
        WriteBytes(OriginalFile, Original);
        WriteBytes(EditedFile, Edited);
    }
};

// Extra is added to the diff command after the output name. Magic is the first byte the patch must
// have, 'P' for IPS and 'B' for BPS, and so tells which format was really written.
struct TFormatCase {
    std::string Name;
    std::string PatchName;
    std::vector<std::string> Extra;
    char Magic;
};

// ctest and failures name the case, not its bytes.
void PrintTo(const TFormatCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class DiffPatchCliTest : public testing::TestWithParam<TFormatCase> {};

// Goes full circle through the program: diff writes a patch from the two images, then patch
// applies it to the original, and the result must equal the edited image byte for byte.
TEST_P(DiffPatchCliTest, DiffThenPatchGivesTheEditedImage) {
    TImages t;
    const auto patch = t.Dir / GetParam().PatchName;
    std::vector<std::string> args = {"diff", t.OriginalFile.string(), t.EditedFile.string(), "-o",
                                     patch.string()};
    args.insert(args.end(), GetParam().Extra.begin(), GetParam().Extra.end());
    const TCliRun diff = RunCli(t.Dir, args);
    // Stops here if diff failed, since the steps below need the patch file. The check for an empty
    // file likewise guards the access to bytes[0].
    ASSERT_EQ(diff.Status, 0) << diff.Err;
    const TBytes bytes = ReadBytes(patch);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes[0], GetParam().Magic);
    // All changes lie within the 900-byte window, so a patch that describes only the differences
    // stays far below this bound, while one that carried the whole 1 MiB image would not.
    EXPECT_LT(bytes.size(), 2000u);

    const auto out = t.Dir / "out.smc";
    const TCliRun run =
        RunCli(t.Dir, {"patch", t.OriginalFile.string(), patch.string(), "-o", out.string()});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(ReadBytes(out), t.Edited);
}

// The first two cases choose the format by the extension. In the third, --format ips wins over a
// .bps name, and in the last it supplies the format that the unknown .pat extension cannot.
INSTANTIATE_TEST_SUITE_P(
    Formats, DiffPatchCliTest,
    testing::Values(TFormatCase{"IpsByName", "edit.ips", {}, 'P'},
                    TFormatCase{"BpsByName", "edit.bps", {}, 'B'},
                    TFormatCase{"IpsNamedBpsByOption", "edit.bps", {"--format", "ips"}, 'P'},
                    TFormatCase{"BpsUnknownNameByOption", "edit.pat", {"--format", "bps"}, 'B'}),
    [](const auto& Info) { return Info.param.Name; });

// The command lines cover an unknown extension without --format, an unknown format, a missing
// image or patch, a missing -o, --fix and -o each without the other, and an unknown option. Each
// must exit with 2 and print the usage text.
TEST(PatchCli, UsageErrors) {
    TImages t;
    const std::string o = t.OriginalFile.string(), e = t.EditedFile.string();
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"diff", o, e, "-o", (t.Dir / "x.pat").string()},
          {"diff", o, e, "-o", (t.Dir / "x.ips").string(), "--format", "ups"},
          {"diff", o, "-o", (t.Dir / "x.ips").string()},
          {"patch", o, "-o", (t.Dir / "x.smc").string()},
          {"patch", o, e},
          {"checksum", o, "--fix"},
          {"checksum", o, "-o", (t.Dir / "x.smc").string()},
          {"checksum", o, "--wrong"}}) {
        const TCliRun run = RunCli(t.Dir, args);
        EXPECT_EQ(run.Status, 2) << args[0] << " " << run.Err;
        EXPECT_NE(run.Err.find("usage:"), std::string::npos);
    }
    // The two entries are the images TImages wrote, so none of the refused commands has left an
    // output file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(t.Dir.Path()), {}), 2);
}

// The patch is made from the original but applied to the edited image. Both have the same size, so
// only the CRC-32 that a BPS patch stores for its source can tell them apart.
TEST(PatchCli, PatchForAnotherImageIsRefusedAndNothingWritten) {
    TImages t;
    const auto patch = t.Dir / "edit.bps";
    ASSERT_EQ(RunCli(t.Dir,
                     {"diff", t.OriginalFile.string(), t.EditedFile.string(), "-o", patch.string()})
                  .Status,
              0);
    const auto out = t.Dir / "out.smc";
    const TCliRun run =
        RunCli(t.Dir, {"patch", t.EditedFile.string(), patch.string(), "-o", out.string()});
    EXPECT_EQ(run.Status, 1);
    // The searched text ends at "0x" so that the test does not depend on the CRC value of the
    // sample image.
    EXPECT_NE(
        run.Err.find("the patch is for another image: it expects 1048576 bytes with CRC-32 0x"),
        std::string::npos)
        << run.Err;
    EXPECT_NE(run.Err.find("nothing was written"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(out));
}

// An IPS record holds its offset in 24 bits, so 0xFFFFFF is the highest it can name. The changed
// byte at 0x1000001 lies beyond that, and the error must point the user to BPS.
TEST(PatchCli, IpsRefusesChangesPast16MiB) {
    TTempDir dir;
    TBytes a(0x1000010, 0), b = a;
    b[0x1000001] = 1;
    WriteBytes(dir / "a.bin", a);
    WriteBytes(dir / "b.bin", b);
    const TCliRun run = RunCli(dir, {"diff", (dir / "a.bin").string(), (dir / "b.bin").string(),
                                     "-o", (dir / "p.ips").string()});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("BPS"), std::string::npos) << run.Err;
    EXPECT_FALSE(std::filesystem::exists(dir / "p.ips"));
}

// Exit status 3 is kept for a checksum that does not match, apart from 1 for a failed run and 2
// for wrong usage, so a script can tell them apart.
TEST(PatchCli, ChecksumReportsAndFixes) {
    TImages t;
    const TCliRun good = RunCli(t.Dir, {"checksum", t.OriginalFile.string()});
    EXPECT_EQ(good.Status, 0) << good.Err;
    EXPECT_NE(good.Out.find("the checksum matches"), std::string::npos) << good.Out;

    const TCliRun bad = RunCli(t.Dir, {"checksum", t.EditedFile.string()});
    EXPECT_EQ(bad.Status, 3) << bad.Err;
    EXPECT_NE(bad.Out.find("does not match"), std::string::npos) << bad.Out;

    const auto fixed = t.Dir / "fixed.smc";
    const TCliRun fix =
        RunCli(t.Dir, {"checksum", t.EditedFile.string(), "--fix", "-o", fixed.string()});
    ASSERT_EQ(fix.Status, 0) << fix.Err;
    const TBytes bytes = ReadBytes(fixed);
    ASSERT_EQ(bytes.size(), t.Edited.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Only the four bytes from 0x7FDC to 0x7FDF, the checksum and its complement in the
        // image's header, may differ from the input. The size was asserted before, so the index
        // stays inside both images.
        if (i < 0x7FDC || i > 0x7FDF) {
            ASSERT_EQ(bytes[i], t.Edited[i]) << i;
        }
    }
    EXPECT_EQ(RunCli(t.Dir, {"checksum", fixed.string()}).Status, 0);
    // The fix goes to the -o file, and the input must remain as it was.
    EXPECT_EQ(ReadBytes(t.EditedFile), t.Edited);
}

struct TBackupCase {
    std::string Name;
    std::string Command;
};

// ctest and failures name the case, not its bytes.
void PrintTo(const TBackupCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// Runs each backup test once for patch and once for edit, as both write an output file and must
// treat an existing one alike. T comes first because Out and Patch are built from its directory.
class BackupCliTest : public testing::TestWithParam<TBackupCase> {
protected:
    TImages T;
    std::filesystem::path Out = T.Dir / "out.smc";
    std::filesystem::path Patch = T.Dir / "edit.bps";

    // Builds the command line for the current case, with Out as the output in both. The edit
    // command reads its changes from a script, written here just before the run.
    TCliRun Run(bool Backup) {
        std::vector<std::string> args;
        if (GetParam().Command == "patch") {
            args = {"patch", T.OriginalFile.string(), Patch.string(), "-o", Out.string()};
        } else {
            WriteFile(T.Dir / "script.txt", "shift-up\n");
            args = {"edit", T.OriginalFile.string(), "-o", Out.string(),
                    (T.Dir / "script.txt").string()};
        }
        if (Backup)
            args.push_back("--backup");
        return RunCli(T.Dir, args);
    }

    // Makes the patch before each test, as the patch command needs it to exist. The edit case does
    // not read it.
    void SetUp() override {
        RunCli(T.Dir,
               {"diff", T.OriginalFile.string(), T.EditedFile.string(), "-o", Patch.string()});
    }
};

// The old backup holding {9} shows that an earlier .bak file is replaced, not kept or treated as
// an error.
TEST_P(BackupCliTest, ExistingOutputIsCopiedFirst) {
    const TBytes old = {1, 2, 3};
    WriteBytes(Out, old);
    WriteBytes(T.Dir / "out.smc.bak", {9});
    ASSERT_EQ(Run(true).Status, 0);
    EXPECT_EQ(ReadBytes(T.Dir / "out.smc.bak"), old);
    EXPECT_NE(ReadBytes(Out), old);
}

// The order of the runs matters. The first has the option but no old file to copy, and it creates
// the output, so the second has an old file but not the option. Neither may leave a backup.
TEST_P(BackupCliTest, NoBackupWithoutTheOptionOrAnOldFile) {
    ASSERT_EQ(Run(true).Status, 0);
    EXPECT_FALSE(std::filesystem::exists(T.Dir / "out.smc.bak"));
    ASSERT_EQ(Run(false).Status, 0);
    EXPECT_FALSE(std::filesystem::exists(T.Dir / "out.smc.bak"));
}

TEST_P(BackupCliTest, FailedBackupStopsTheWrite) {
    const TBytes old = {1, 2, 3};
    WriteBytes(Out, old);
    // A directory under the backup's name makes the copy fail. The command must then exit with 1
    // and leave the old output untouched, as its only copy would otherwise be lost.
    std::filesystem::create_directory(T.Dir / "out.smc.bak");
    const TCliRun run = Run(true);
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("out.smc.bak"), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("was not written"), std::string::npos) << run.Err;
    EXPECT_EQ(ReadBytes(Out), old);
}

INSTANTIATE_TEST_SUITE_P(Commands, BackupCliTest,
                         testing::Values(TBackupCase{"Patch", "patch"},
                                         TBackupCase{"Edit", "edit"}),
                         [](const auto& Info) { return Info.param.Name; });

}  // namespace
