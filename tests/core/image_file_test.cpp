// The one way an image is opened and saved: the read with its version check and message, and
// the save with a backup and the checksum fix.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "model/image_file.h"
#include "model/rom_layout.h"
#include "rom/snes_checksum.h"
#include "sample/sample_rom.h"
#include "temp_dir.h"

namespace {

// A missing file reads as an empty vector, which no sample image compares equal to.
std::vector<uint8_t> FileBytes(const std::filesystem::path& Path) {
    std::ifstream in(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& Path, const std::vector<uint8_t>& Bytes) {
    // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
    // before anything reads it.
    std::ofstream(Path, std::ios::binary)
        .write(reinterpret_cast<const char*>(Bytes.data()),
               static_cast<std::streamsize>(Bytes.size()));
}

TEST(ReadImageFile, AnImageOfTheGameOpensWithItsCopierHeaderFound) {
    TTempDir dir;
    for (bool header : {false, true}) {
        // Both layouts go through the same file name, the second write replacing the first.
        const auto image = BuildSampleRom({.CopierHeader = header});
        WriteBytes(dir / "a.smc", image);
        const TImageRead read = ReadImageFile((dir / "a.smc").string());
        ASSERT_TRUE(read.Opened()) << read.Reason;
        EXPECT_EQ(read.HasCopierHeader, header);
        // The bytes are the whole file, copier header included; the flag only says whether it is
        // there.
        EXPECT_EQ(read.Bytes, image);
    }
}

TEST(ReadImageFile, AMissingFileIsUnreadableWithTheSystemsReason) {
    TTempDir dir;
    const TImageRead read = ReadImageFile((dir / "missing.smc").string());
    EXPECT_EQ(read.Result, TImageRead::TResult::Unreadable);
    EXPECT_NE(read.Reason.find("No such file or directory"), std::string::npos) << read.Reason;
    EXPECT_TRUE(read.Bytes.empty());
}

TEST(ReadImageFile, AnotherGameAndAShortImageAreRefusedWithTheirMessages) {
    TTempDir dir;
    auto other = BuildSampleRom();
    other[0x7FD5] = 0x21;  // HiROM: not the game
    WriteBytes(dir / "other.smc", other);
    const TImageRead wrong = ReadImageFile((dir / "other.smc").string());
    EXPECT_EQ(wrong.Result, TImageRead::TResult::Refused);
    EXPECT_EQ(wrong.Reason, "Wrong ROM version!\r\n Use Tessaroon (U) (V1.0) [!]");

    auto cut = BuildSampleRom();
    // 0x48000 is 294912, hence the 294911 bytes in the message.
    cut.resize(0x48000 - 1);  // one byte short of the end of bank $08
    WriteBytes(dir / "cut.smc", cut);
    const TImageRead shortRead = ReadImageFile((dir / "cut.smc").string());
    EXPECT_EQ(shortRead.Result, TImageRead::TResult::Refused);
    EXPECT_EQ(shortRead.Reason,
              "The ROM image is too short!\r\nIt has 294911 bytes, but the character bank ends "
              "at 0x48000.");
}

TEST(SaveImageFile, WritesTheImageAndWithFixChecksumOnlyTheFourHeaderBytesDiffer) {
    TTempDir dir;
    auto image = BuildSampleRom();
    // XOR with 0xFF changes the byte whatever value the sample has there.
    image[0x47800] ^= 0xFF;  // an edit: the stored checksum no longer matches
    const auto before = image;
    // SaveImageFile returns a failure or nothing, so false here means the image was saved.
    ASSERT_FALSE(SaveImageFile((dir / "plain.smc").string(), image, false, {}));
    EXPECT_EQ(FileBytes(dir / "plain.smc"), image);

    ASSERT_FALSE(SaveImageFile((dir / "fixed.smc").string(), image, false, {.FixChecksum = true}));
    EXPECT_EQ(image, before) << "the image itself is left as edited";
    const auto fixed = FileBytes(dir / "fixed.smc");
    ASSERT_EQ(fixed.size(), image.size());
    for (size_t k = 0; k < fixed.size(); ++k) {
        // 0x7FDC to 0x7FDF hold the checksum's complement and the checksum, two bytes each, in an
        // image without copier header.
        if (k < 0x7FDC || k >= 0x7FE0) {
            ASSERT_EQ(fixed[k], image[k]) << "offset " << k;
        }
    }
    TSnesChecksum sum;
    ASSERT_TRUE(ReadSnesChecksum(fixed, false, sum));
    // With the other bytes shown equal, this proves that the four bytes now hold the right sum for
    // the edited content.
    EXPECT_TRUE(sum.Matches());
}

TEST(SaveImageFile, ABackupKeepsTheOldFileBesideTheNewOne) {
    TTempDir dir;
    // Different seeds are meant to give images that can be told apart, so a swapped file and
    // backup would fail the comparisons.
    const auto old = BuildSampleRom({.Seed = 1});
    const auto edited = BuildSampleRom({.Seed = 2});
    WriteBytes(dir / "a.smc", old);
    ASSERT_FALSE(SaveImageFile((dir / "a.smc").string(), edited, false, {.Backup = true}));
    EXPECT_EQ(FileBytes(dir / "a.smc"), edited);
    EXPECT_EQ(FileBytes(dir / "a.smc.bak"), old);
    // A new file has nothing to back up.
    ASSERT_FALSE(SaveImageFile((dir / "new.smc").string(), edited, false, {.Backup = true}));
    EXPECT_FALSE(std::filesystem::exists(dir / "new.smc.bak"));
}

TEST(SaveImageFile, ABackupThatCannotBeWrittenStopsTheSaveBeforeTheFileChanges) {
    TTempDir dir;
    const auto old = BuildSampleRom({.Seed = 1});
    WriteBytes(dir / "a.smc", old);
    std::filesystem::create_directory(dir / "a.smc.bak");  // no file can replace a folder
    // The order matters: the backup comes first, and when it fails the save is given up with a.smc
    // still holding the old image. Step tells the caller which half failed.
    const auto failure = SaveImageFile((dir / "a.smc").string(), BuildSampleRom({.Seed = 2}), false,
                                       {.Backup = true});
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Step, TImageSaveFailure::TStep::Backup);
    EXPECT_NE(failure->Reason.find("a.smc.bak"), std::string::npos) << failure->Reason;
    EXPECT_EQ(FileBytes(dir / "a.smc"), old);
}

TEST(SaveImageFile, AFailedSaveSaysWhyAndLeavesNothing) {
    TTempDir dir;
    // The folder in the path does not exist. The save has to fail at its own step, with a reason,
    // and must not create the folder.
    const auto failure =
        SaveImageFile((dir / "no-folder" / "a.smc").string(), BuildSampleRom(), false, {});
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Step, TImageSaveFailure::TStep::Save);
    EXPECT_FALSE(failure->Reason.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "no-folder"));
}

}  // namespace
