/*
 * Checks a byte buffer that has a read and write cursor, a modified flag driven by a CRC, an undo
 * history, and loading and saving of files. Most tests fill a stream through StreamOf, act on it,
 * then compare its bytes, cursor or flags with literal values. The flag depends on order:
 * ByteStream arms a check, and the next call of Modified compares the CRC of the first romSize
 * bytes with the stored one. Tests that let this check run build the CRC table first. File tests
 * work in a temporary directory and compare the content on disk as well as the buffer.
 */
#include "rom/bitstream.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "rom/crc32.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Tests that read or write through a stream from here seek first, so none of them rests on where
// Assign leaves the cursor.
TBitStream StreamOf(std::vector<uint8_t> Bytes) {
    TBitStream s;
    s.Assign(std::move(Bytes));
    return s;
}

// Reads unformatted characters, so whitespace and zero bytes survive. A file that cannot be opened
// gives an empty vector, which fails the comparisons below because they expect at least three
// bytes.
std::vector<uint8_t> FileBytes(const fs::path& Path) {
    std::ifstream in(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(TBitStream, NewBufferIsEmpty) {
    TBitStream s;
    EXPECT_EQ(s.Size(), 0);
    EXPECT_EQ(s.Position(), 0);
    EXPECT_EQ(s.Length(), 0);
    EXPECT_EQ(s.CRC32(), 0xFFFFFFFFu);
    EXPECT_EQ(s.romSize(), 0u);
    EXPECT_FALSE(s.CanUpdatePixel());
    EXPECT_TRUE(s.ModifiedBytes().empty());
    EXPECT_FALSE(s.CanUndo());
    EXPECT_FALSE(s.CanRedo());
    EXPECT_EQ(s.UndoIndex(), 0);
    EXPECT_EQ(s.UndoList().Count(), 0);
}

// From position 3 of 5 only two bytes are left, so a request for 6 returns 2. The 0xAA filler
// shows that the other four places were not written.
TEST(TBitStream, ReadPastEndDeliversFewerBytesAndLeavesTheRestOfTheDestination) {
    TBitStream s = StreamOf({1, 2, 3, 4, 5});
    s.Seek(3);
    std::array<uint8_t, 6> dest{0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    EXPECT_EQ(s.Read(dest.data(), 6), 2);
    EXPECT_EQ(dest, (std::array<uint8_t, 6>{4, 5, 0xAA, 0xAA, 0xAA, 0xAA}));
    EXPECT_EQ(s.Position(), 5);
    // At the end a read returns 0 and leaves the destination as it was, so dest[0] still holds the
    // 4 from the read before.
    EXPECT_EQ(s.Read(dest.data(), 6), 0);
    EXPECT_EQ(dest[0], 4);
}

// Seek does not clamp to the size: the cursor stays at 100, and the failed read does not move it
// back.
TEST(TBitStream, ReadFromBeyondTheEndReadsNothing) {
    TBitStream s = StreamOf({1, 2, 3});
    s.Seek(100);
    uint8_t b = 0x5A;
    EXPECT_EQ(s.Read(&b, 1), 0);
    EXPECT_EQ(b, 0x5A);
    EXPECT_EQ(s.Position(), 100);
}

TEST(TBitStream, SeekSetsAbsolutePositionAndReadAdvances) {
    TBitStream s = StreamOf({10, 11, 12, 13});
    s.Seek(2);
    uint8_t b = 0;
    EXPECT_EQ(s.Read(&b, 1), 1);
    EXPECT_EQ(b, 12);
    EXPECT_EQ(s.Position(), 3);
    s.Seek(0);
    EXPECT_EQ(s.Read(&b, 1), 1);
    EXPECT_EQ(b, 10);
}

// The first write covers offsets 1 to 3 and ends exactly at the size. The second starts at 3, so
// it overwrites one byte and appends two: 4 bytes become 6.
TEST(TBitStream, WriteInsideKeepsSizeAndWritePastEndGrows) {
    TBitStream s = StreamOf({1, 2, 3, 4});
    const uint8_t src[] = {9, 8, 7};
    s.Seek(1);
    EXPECT_EQ(s.Write(src, 3), 3);
    EXPECT_EQ(s.Bytes(), (std::vector<uint8_t>{1, 9, 8, 7}));
    EXPECT_EQ(s.Position(), 4);
    s.Seek(3);
    EXPECT_EQ(s.Write(src, 3), 3);
    EXPECT_EQ(s.Bytes(), (std::vector<uint8_t>{1, 9, 8, 9, 8, 7}));
    EXPECT_EQ(s.Position(), 6);
}

TEST(TBitStream, WriteAfterSeekBeyondEndFillsTheHoleWithZeros) {
    TBitStream s = StreamOf({1});
    const uint8_t src[] = {5};
    // Offsets 1 to 3 lie between the old end and the cursor; they must read as zero, not as
    // leftover memory.
    s.Seek(4);
    s.WriteBuffer(src, 1);
    EXPECT_EQ(s.Bytes(), (std::vector<uint8_t>{1, 0, 0, 0, 5}));
}

TEST(TBitStream, WriteBufferWritesEveryByte) {
    TBitStream s;
    const uint8_t src[] = {1, 2, 3};
    EXPECT_NO_THROW(s.WriteBuffer(src, 3));
    EXPECT_EQ(s.Bytes(), (std::vector<uint8_t>{1, 2, 3}));
    // A length of zero is a valid request and leaves the size alone.
    EXPECT_NO_THROW(s.WriteBuffer(src, 0));
    EXPECT_EQ(s.Size(), 3);
}

TEST(TBitStream, LengthIsSizeInBits) {
    EXPECT_EQ(StreamOf({}).Length(), 0);
    EXPECT_EQ(StreamOf(std::vector<uint8_t>(3)).Length(), 24);
    EXPECT_EQ(StreamOf(std::vector<uint8_t>(1048576)).Length(), 8388608);
}

TEST(TBitStream, ModifiedFalseOnNewBufferTrueAfterByteStreamUntilWritten) {
    BuildCRC32Table();
    TBitStream s;
    EXPECT_FALSE(s.Modified());
    // Arms the check without changing a byte; the next Modified performs it.
    s.ByteStream();
    // romSize 0 checks nothing: the register 0 differs from the initial 0xFFFFFFFF.
    EXPECT_TRUE(s.Modified());
    EXPECT_TRUE(s.Modified());
    // The stored CRC still does not match, so the flag stays false only because no check is
    // pending any more.
    s.SetModified(false);
    EXPECT_FALSE(s.Modified());
}

// Each step goes through ByteStream again because that call is what arms the next comparison. Only
// the first three bytes count, so the change at offset 3 goes unnoticed and the one at offset 0 is
// found.
TEST(TBitStream, ModifiedComparesCrcOfLeadingBytes) {
    BuildCRC32Table();
    TBitStream s = StreamOf({'a', 'b', 'c', 'd'});
    s.SetromSize(3);
    s.SetCRC32(0xCA6598D0u);  // raw register of "abc" from 0
    s.ByteStream();
    EXPECT_FALSE(s.Modified());
    s.ByteStream()[3] = 'x';  // outside romSize
    EXPECT_FALSE(s.Modified());
    s.ByteStream()[0] = 'x';
    EXPECT_TRUE(s.Modified());
    // The check only sets the flag; restoring the byte does not clear it.
    s.ByteStream()[0] = 'a';
    EXPECT_TRUE(s.Modified());
}

// The stored CRC was never set to fit these bytes. False therefore means that no comparison took
// place, not that one succeeded.
TEST(TBitStream, ModifiedIsNotRecheckedWithoutByteStream) {
    BuildCRC32Table();
    TBitStream s = StreamOf({'a', 'b', 'c'});
    s.SetromSize(3);
    // Stream writes do not arm the check; only handing out the bytes does.
    const uint8_t x = 'x';
    s.Seek(0);
    s.Write(&x, 1);
    EXPECT_FALSE(s.Modified());
}

// The expected register is that of "abc" alone, so romSize must be cut to the 3 bytes present;
// padding up to 1000 would give another value.
TEST(TBitStream, RomSizeBeyondTheImageCoversOnlyExistingBytes) {
    BuildCRC32Table();
    TBitStream s = StreamOf({'a', 'b', 'c'});
    s.SetromSize(1000);
    s.SetCRC32(0xCA6598D0u);
    s.ByteStream();
    EXPECT_FALSE(s.Modified());
}

TEST(TBitStream, PlainPropertiesStoreTheirValues) {
    TBitStream s;
    s.SetCRC32(0x12345678u);
    EXPECT_EQ(s.CRC32(), 0x12345678u);
    s.SetromSize(77);
    EXPECT_EQ(s.romSize(), 77u);
    s.SetCanUpdatePixel(true);
    EXPECT_TRUE(s.CanUpdatePixel());
    s.SetModifiedBytes({true, false, true});
    EXPECT_EQ(s.ModifiedBytes(), (std::vector<bool>{true, false, true}));
}

TEST(TBitStream, ClearMemoryZeroesKeepsSizeEmptiesHistoryWithoutNotifying) {
    TBitStream s = StreamOf({1, 2, 3, 4});
    // Two steps and one undo leave the history in the middle, with something to undo and something
    // to redo. The assertions below make sure of this, or the later checks for an empty history
    // would prove nothing.
    s.CreateUndoBuffer(0, 2);
    s.CreateUndoBuffer(0, 2);
    s.Undo();
    ASSERT_TRUE(s.CanUndo());
    ASSERT_TRUE(s.CanRedo());
    int calls = 0;
    // Assigned after the setup, so calls made while the history was built are not counted.
    s.UpdateButtonsState = [&](TBitStream&) { ++calls; };
    s.ClearMemory();
    EXPECT_EQ(s.Bytes(), (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(s.UndoList().Count(), 0);
    EXPECT_EQ(s.UndoIndex(), 0);
    EXPECT_FALSE(s.CanUndo());
    EXPECT_FALSE(s.CanRedo());
    EXPECT_EQ(calls, 0);
}

TEST(TBitStream, AssigningTheNotificationDoesNotCallIt) {
    TBitStream s;
    int calls = 0;
    s.UpdateButtonsState = [&](TBitStream&) { ++calls; };
    EXPECT_EQ(calls, 0);
    // Emptying the history is silent too, even when it is already empty; a caller that shows
    // button states has to refresh them itself.
    s.ClearUndoBuffer();
    EXPECT_EQ(calls, 0);
}

TEST(TBitStream, LoadFromFileReplacesContentAndKeepsHistory) {
    TTempDir dir;
    const auto path = dir / "image.smc";
    {
        // The inner block closes the file, which flushes the text to disk before the stream loads
        // it.
        std::ofstream out(path, std::ios::binary);
        out << "HELLO";
    }
    TBitStream s = StreamOf({1, 2, 3, 4, 5, 6, 7, 8});
    s.CreateUndoBuffer(0, 4);
    // Position 6 lies beyond the 5 bytes about to be loaded, so a cursor that was kept would show
    // up in the check for 0.
    s.Seek(6);
    std::string error;
    ASSERT_TRUE(s.LoadFromFile(path.string(), &error)) << error;
    EXPECT_EQ(s.Bytes(), (std::vector<uint8_t>{'H', 'E', 'L', 'L', 'O'}));
    EXPECT_EQ(s.Position(), 0);
    EXPECT_EQ(s.UndoList().Count(), 1);  // emptying the history is the caller's business
    EXPECT_EQ(s.UndoIndex(), 1);
}

// A failed load must not empty the buffer first: the three old bytes are still there after both
// attempts.
TEST(TBitStream, LoadFromFileFailureLeavesContentAndGivesReason) {
    TTempDir dir;
    TBitStream s = StreamOf({1, 2, 3});
    std::string error;
    EXPECT_FALSE(s.LoadFromFile((dir / "missing.smc").string(), &error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    // An empty last component names the temporary directory itself, which exists but cannot be
    // read as a file.
    EXPECT_FALSE(s.LoadFromFile((dir / "").string(), &error));
    EXPECT_NE(error.find("directory"), std::string::npos) << error;
    EXPECT_EQ(s.Bytes(), (std::vector<uint8_t>{1, 2, 3}));
}

TEST(TBitStream, SaveToFileWritesAllBytesAndReplacesAnOldFile) {
    TTempDir dir;
    const auto path = dir / "out.smc";
    {
        std::ofstream out(path, std::ios::binary);
        // Longer than the 4 new bytes, so a save that overwrote in place without truncating would
        // leave a visible tail.
        out << "a much longer old content";
    }
    TBitStream s = StreamOf({0, 1, 2, 0xFF});
    std::string error;
    ASSERT_TRUE(s.SaveToFile(path.string(), &error)) << error;
    EXPECT_EQ(FileBytes(path), (std::vector<uint8_t>{0, 1, 2, 0xFF}));
    EXPECT_EQ(s.Size(), 4);
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / ""), fs::directory_iterator()), 1);
}

// Saving does not create missing parent directories. Whatever step fails, the reason is filled in
// and the target path keeps what it had.
TEST(TBitStream, SaveToFileFailureLeavesTheOldFileIntact) {
    TTempDir dir;
    TBitStream s = StreamOf({1, 2, 3});
    std::string error;
    EXPECT_FALSE(s.SaveToFile((dir / "no-such-dir" / "out.smc").string(), &error));
    EXPECT_FALSE(error.empty());
    // A directory in the way: the rename fails and the directory survives.
    fs::create_directories(dir / "taken" / "inner");
    EXPECT_FALSE(s.SaveToFile((dir / "taken").string(), &error));
    EXPECT_TRUE(fs::is_directory(dir / "taken" / "inner"));
    // The temporary file sits beside the target under its name plus this suffix, and has to be
    // removed when the rename fails.
    EXPECT_FALSE(fs::exists(dir / "taken.polychar-tmp"));
}

TEST(TBitStream, SaveToFileKeepsPermissionsAndWritesThroughALink) {
    TTempDir dir;
    const auto path = dir / "rom.smc";
    {
        std::ofstream out(path, std::ios::binary);
        out << "old";
    }
    // Under the common umask of 022 a new file would be readable by others, so losing the old mode
    // during the replacement would be noticed.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(path, dir / "link.smc");
    TBitStream s = StreamOf({7, 8, 9});
    std::string error;
    // Renaming a new file onto the link's own path would replace the link and leave rom.smc old,
    // so the save has to resolve the link first.
    ASSERT_TRUE(s.SaveToFile((dir / "link.smc").string(), &error)) << error;
    EXPECT_TRUE(fs::is_symlink(dir / "link.smc"));
    EXPECT_EQ(FileBytes(path), (std::vector<uint8_t>{7, 8, 9}));
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

}  // namespace
