// The recovery file's format: what it writes, byte for byte, and that nothing damaged, cut
// short or foreign is ever taken for a record.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <functional>
#include <string>

#include "model/recovery_file.h"
#include "model/rom_layout.h"
#include "rom/crc32.h"

namespace {

using TBytes = std::vector<uint8_t>;

// A valid record that the tests encode and then alter. The CRC table is built here because every
// test that encodes a record takes it from this function first. The offset is where an image
// without a copier header keeps the region, and 0x80000 bytes are enough to hold the region's end
// at 0x48000.
TRecoveryRecord Sample() {
    BuildCRC32Table();
    TRecoveryRecord r;
    // The two-byte path fixes where all later fields lie in the file. A longer one would shift the
    // offsets that the field cases write to.
    r.ImagePath = "/a";
    r.ImageSize = 0x80000;
    r.ImageCrc32 = 0x12345678;
    r.RegionOffset = 0x474AE;
    // All eight bytes differ, so a wrong byte order or a swapped half would show.
    r.WrittenAt = 0x0102030405060708;
    for (int k = 0; k < RomLayout::CharacterRegionSize; ++k)
        r.Region.push_back(static_cast<uint8_t>(k * 7));
    return r;
}

// The checksum worked out by zlib, a second CRC-32 implementation.
uint32_t ZlibCrc(const TBytes& B, size_t Count) {
    // The inner call, with a null buffer, returns zlib's starting value, and the outer one runs
    // over the first Count bytes.
    return static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), B.data(), static_cast<uInt>(Count)));
}

// Recomputes the checksum over all but the last four bytes and stores it there, lowest byte first.
// It works from the end of B, so it still fits after a case has added or removed bytes. B must
// hold at least four.
void PutChecksum(TBytes& B) {
    const uint32_t c = ZlibCrc(B, B.size() - 4);
    for (int k = 0; k < 4; ++k)
        B[B.size() - 4 + static_cast<size_t>(k)] = static_cast<uint8_t>(c >> (8 * k));
}

TEST(RecoveryFile, WritesTheFieldsInTheirOrderLittleEndian) {
    const TBytes b = EncodeRecovery(Sample());
    const TBytes head = {'P',  'C',  'H',  'R',  'E', 'C', 'O', 'V',  // magic
                         1,    0,    0,    0,                         // version
                         2,    0,    0,    0,    '/', 'a',            // path
                         0,    0,    8,    0,    0,   0,   0,   0,    // size 0x80000
                         0x78, 0x56, 0x34, 0x12,                      // CRC-32
                         0xAE, 0x74, 0x04, 0x00,                      // region offset
                         8,    7,    6,    5,    4,   3,   2,   1,    // written at
                         0x52, 0x0B, 0,    0};                        // 2898 region bytes
    // The head is 46 bytes long, so the file has 46 + 2898 + 4 = 2948.
    ASSERT_EQ(b.size(), head.size() + 2898 + 4);
    EXPECT_EQ(TBytes(b.begin(), b.begin() + static_cast<long>(head.size())), head);
    EXPECT_EQ(b[head.size() + 1], 7);
    // 2897 * 7 = 20279, of which the low byte, 55, is kept.
    EXPECT_EQ(b[head.size() + 2897], static_cast<uint8_t>(2897 * 7));
    // The top byte is cast before its shift because a plain int could not hold a value of 0x80 or
    // more moved up by 24 bits.
    const uint32_t stored = b[b.size() - 4] | b[b.size() - 3] << 8 | b[b.size() - 2] << 16 |
                            static_cast<uint32_t>(b[b.size() - 1]) << 24;
    EXPECT_EQ(stored, ZlibCrc(b, b.size() - 4));
}

// The path has spaces, brackets and a two-byte UTF-8 letter, and the time is -1, so that its sign
// must survive too. The region offset takes both places an image can have, 0x474AE and 0x476AE.
TEST(RecoveryFile, ReadsBackWhatItWrote) {
    for (bool header : {false, true}) {
        TRecoveryRecord r = Sample();
        r.ImagePath = "/home/u/roms/my game (v1.1) \xC3\xA9.smc";
        r.RegionOffset = static_cast<uint32_t>(PointerTableOffset(header));
        r.WrittenAt = -1;
        TRecoveryRecord back;
        std::string why;
        ASSERT_TRUE(DecodeRecovery(EncodeRecovery(r), back, why)) << why;
        EXPECT_EQ(back, r);
    }
}

// Tries each length from 0 to one byte less than the whole file. The record is filled in
// beforehand to show that a refused read leaves the caller's record alone and gives a reason.
TEST(RecoveryFile, EveryShorterLengthIsRefused) {
    const TBytes b = EncodeRecovery(Sample());
    for (size_t n = 0; n < b.size(); ++n) {
        TRecoveryRecord r = Sample();
        r.ImagePath = "untouched";
        std::string why;
        ASSERT_FALSE(DecodeRecovery(b.data(), n, r, why)) << n;
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(r.ImagePath, "untouched");
    }
    // One byte too many is refused as well, so the length has to match exactly.
    TBytes longer = b;
    longer.push_back(0);
    TRecoveryRecord r;
    std::string why;
    EXPECT_FALSE(DecodeRecovery(longer, r, why));
}

// Each byte is damaged in three ways: its lowest bit, its highest bit and all bits. A CRC-32
// detects any change confined to one byte, and the bytes of the checksum itself are tried too.
TEST(RecoveryFile, EveryChangedByteIsRefused) {
    const TBytes b = EncodeRecovery(Sample());
    for (size_t k = 0; k < b.size(); ++k) {
        for (uint8_t mask : {0x01, 0x80, 0xFF}) {
            TBytes damaged = b;
            damaged[k] ^= mask;
            TRecoveryRecord r;
            std::string why;
            ASSERT_FALSE(DecodeRecovery(damaged, r, why)) << "byte " << k;
        }
    }
}

TEST(RecoveryFile, GarbageAndForeignFilesAreRefused) {
    TRecoveryRecord r;
    std::string why;
    EXPECT_FALSE(DecodeRecovery(nullptr, 0, r, why));
    const std::string text = "PK\x03\x04 not a recovery file at all";
    EXPECT_FALSE(
        DecodeRecovery(reinterpret_cast<const uint8_t*>(text.data()), text.size(), r, why));
    EXPECT_EQ(why, "It is not a recovery file of this editor.");
    // Has the right magic, so it cannot be turned away as a foreign file, but is one byte longer
    // than the limit.
    TBytes big(MaxRecoveryFileSize + 1, 0);
    std::memcpy(big.data(), "PCHRECOV", 8);
    EXPECT_FALSE(DecodeRecovery(big, r, why));
}

// Fields that are wrong although the checksum over them is right: only the checks of the
// fields themselves can catch them.
struct TFieldCase {
    // Damage changes an encoded Sample() in place and need not care about the checksum, which the
    // test renews afterwards.
    const char* Name;
    std::function<void(TBytes&)> Damage;
};

// ctest and failures name the case, not its bytes.
void PrintTo(const TFieldCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class RecoveryFieldTest : public ::testing::TestWithParam<TFieldCase> {};

// Offsets in the Sample() file: path length at 12, size at 18, CRC at 26, region offset at 30,
// time at 34, region length at 42, region at 46.
void Put32(TBytes& B, size_t At, uint32_t V) {
    for (int k = 0; k < 4; ++k)
        B[At + static_cast<size_t>(k)] = static_cast<uint8_t>(V >> (8 * k));
}

// The checksum must be renewed after the damage. In the other order each case would be refused for
// its checksum, and the field checks would go untested.
TEST_P(RecoveryFieldTest, IsRefusedDespiteAGoodChecksum) {
    TBytes b = EncodeRecovery(Sample());
    GetParam().Damage(b);
    PutChecksum(b);
    TRecoveryRecord r;
    std::string why;
    EXPECT_FALSE(DecodeRecovery(b, r, why));
    EXPECT_FALSE(why.empty());
}

// A path length of 3000 runs past the end of the 2948-byte file. Byte 17 is the second byte of the
// path "/a". An image of 0x474AE + 100 bytes ends inside the region, which needs 2898. The
// trailing byte goes in before the last four, so that the new checksum covers it and only the
// length is wrong.
INSTANTIATE_TEST_SUITE_P(
    Fields, RecoveryFieldTest,
    ::testing::Values(
        TFieldCase{"OtherVersion", [](TBytes& B) { Put32(B, 8, 2); }},
        TFieldCase{"EmptyPath", [](TBytes& B) { Put32(B, 12, 0); }},
        TFieldCase{"PathLongerThanTheFile", [](TBytes& B) { Put32(B, 12, 0xFFFFFFFFu); }},
        TFieldCase{"PathLengthPastTheRegion", [](TBytes& B) { Put32(B, 12, 3000); }},
        TFieldCase{"PathWithANul", [](TBytes& B) { B[17] = 0; }},
        TFieldCase{"RegionOneShort",
                   [](TBytes& B) {
                       // The length field and the bytes present agree on 2897, so only a check
                       // against the fixed region size can refuse this one.
                       Put32(B, 42, 2897);
                       B.erase(B.begin() + 46);
                   }},
        TFieldCase{"RegionLengthHuge", [](TBytes& B) { Put32(B, 42, 0x7FFFFFFF); }},
        TFieldCase{"RegionNotWhereTheImageKeepsIt", [](TBytes& B) { Put32(B, 30, 0x474AF); }},
        TFieldCase{"ImageTooSmallForTheRegion", [](TBytes& B) { Put32(B, 18, 0x474AE + 100); }},
        TFieldCase{"ImageLargerThanAnyFile",
                   [](TBytes& B) {
                       // The size field has 64 bits. Zero in the low half and 0x100 in the high
                       // half make 2^40 bytes.
                       Put32(B, 18, 0);
                       Put32(B, 22, 0x100);
                   }},
        TFieldCase{"TrailingByte", [](TBytes& B) { B.insert(B.end() - 4, 0x00); }}),
    [](const ::testing::TestParamInfo<TFieldCase>& Info) { return std::string(Info.param.Name); });

}  // namespace
