#include "rom/crc32.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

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
    EXPECT_EQ(CRC32Table[2], 0xEE0E612Cu);
    EXPECT_EQ(CRC32Table[128], 0xEDB88320u);
    EXPECT_EQ(CRC32Table[255], 0x2D02EF8Du);
}

// Entry 3 by hand: 3 = 0b11. Bit 0 set: (3 >> 1) ^ P = 1 ^ 0xEDB88320 = 0xEDB88321. Bit 0 set
// again: (0xEDB88321 >> 1) ^ P = 0x76DC4190 ^ 0xEDB88320 = 0x9B64C2B0. Then six steps of the
// same rule give 0x990951BA, the standard entry.
TEST(CRC32Table, EntryThree) {
    BuildCRC32Table();
    EXPECT_EQ(CRC32Table[3], 0x990951BAu);
}

uint32_t Crc32OfText(const std::string& Text) {
    return Crc32Of(reinterpret_cast<const uint8_t*>(Text.data()), Text.size());
}

TEST(Crc32Of, StandardCheckValues) {
    EXPECT_EQ(Crc32OfText(""), 0u);
    EXPECT_EQ(Crc32OfText("a"), 0xE8B7BE43u);
    EXPECT_EQ(Crc32OfText("abc"), 0x352441C2u);
    EXPECT_EQ(Crc32OfText("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32OfText("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
}

TEST(Crc32Of, EqualsTheRegisterRunByteAfterByte) {
    const std::string text = "123456789";
    const auto* p = reinterpret_cast<const uint8_t*>(text.data());
    EXPECT_EQ(Crc32Of(p, text.size()), ~CalcCRC32(0xFFFFFFFFu, p, 9));
}

// Lengths around where the bytes are split into stretches side by side, and one of a megabyte,
// against zlib's CRC-32.
TEST(Crc32Of, EqualsZlibAtEveryLength) {
    std::vector<uint8_t> bytes((1 << 20) + 3);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
    for (const size_t n : {size_t{1}, size_t{7}, size_t{2047}, size_t{2048}, size_t{2049},
                           size_t{2055}, size_t{2056}, size_t{100003}, bytes.size()}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Crc32Of(bytes.data(), n),
                  static_cast<uint32_t>(crc32(0L, bytes.data(), static_cast<uInt>(n))));
    }
}

}  // namespace
