#include "rom/crc32.h"

#include <gtest/gtest.h>

namespace {

const uint8_t kAbc[] = {'a', 'b', 'c'};

TEST(CalcCRC32, RawRegisterWithoutInversion) {
    EXPECT_EQ(CalcCRC32(0, kAbc, 3), 0xCA6598D0u);
}

TEST(CalcCRC32, StandardCrcWithInversion) {
    EXPECT_EQ(~CalcCRC32(0xFFFFFFFFu, kAbc, 3), 0x352441C2u);
}

TEST(CalcCRC32, EmptyInputReturnsRegister) {
    EXPECT_EQ(CalcCRC32(0x12345678u, nullptr, 3), 0x12345678u);
    EXPECT_EQ(CalcCRC32(0x12345678u, kAbc, 0), 0x12345678u);
}

TEST(CalcCRC32, PiecewiseEqualsWhole) {
    EXPECT_EQ(CalcCRC32(CalcCRC32(0, kAbc, 1), kAbc + 1, 2), CalcCRC32(0, kAbc, 3));
}

TEST(CRC32Table, StandardEntries) {
    BuildCRC32Table();
    EXPECT_EQ(CRC32Table[0], 0u);
    EXPECT_EQ(CRC32Table[1], 0x77073096u);
    EXPECT_EQ(CRC32Table[128], 0xEDB88320u);
}

}  // namespace
