// The internal checksum on small images whose sums are worked out by hand.

#include <gtest/gtest.h>

#include "rom/snes_checksum.h"

namespace {

struct TChecksumCase {
    std::string Name;
    size_t Size;
    std::vector<std::pair<size_t, uint8_t>> Bytes;  // non-zero bytes
    uint16_t Expected;
};

// ctest and failures name the case, not its bytes.
void PrintTo(const TChecksumCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class SnesChecksumTest : public testing::TestWithParam<TChecksumCase> {};

TEST_P(SnesChecksumTest, SumWorkedOutByHand) {
    std::vector<uint8_t> rom(GetParam().Size, 0);
    for (const auto& [at, value] : GetParam().Bytes)
        rom[at] = value;
    EXPECT_EQ(ComputeSnesChecksum(rom.data(), rom.size()), GetParam().Expected);
    // Whatever the fields hold, they count as 0xFFFF and 0x0000.
    for (size_t i = 0x7FDC; i < 0x7FE0; ++i)
        rom[i] = static_cast<uint8_t>(i * 37);
    EXPECT_EQ(ComputeSnesChecksum(rom.data(), rom.size()), GetParam().Expected);
}

// Zeros sum to 0xFF + 0xFF = 0x1FE for the fields. 96 KiB: the last 32 KiB counted twice;
// 80 KiB: the last 16 KiB four times.
INSTANTIATE_TEST_SUITE_P(
    Cases, SnesChecksumTest,
    testing::Values(TChecksumCase{"Zeros32KiB", 0x8000, {}, 0x01FE},
                    TChecksumCase{"Bytes32KiB", 0x8000, {{0, 0x10}, {0x7FFF, 0x22}}, 0x0230},
                    TChecksumCase{"Wraps", 0x10000, {{1, 0xFF}, {2, 0xFF}, {3, 0xFF}}, 0x04FB},
                    TChecksumCase{"Mirrored96KiB", 0x18000, {{0x10000, 5}, {5, 1}}, 0x0209},
                    TChecksumCase{"Mirrored80KiB", 0x14000, {{0x13FFF, 5}}, 0x0212}),
    [](const auto& Info) { return Info.param.Name; });

TEST(SnesChecksum, FixWritesTheFourBytesOnlyPastTheCopierHeader) {
    std::vector<uint8_t> image(512 + 0x8000, 0);
    image[0] = 0x77;  // the copier header does not count
    image[512 + 100] = 0x02;
    std::vector<uint8_t> fixed = image;
    ASSERT_TRUE(FixSnesChecksum(fixed, true));
    // 0x1FE + 2 = 0x200; complement 0xFDFF, both little endian.
    std::vector<uint8_t> expected = image;
    expected[512 + 0x7FDC] = 0xFF;
    expected[512 + 0x7FDD] = 0xFD;
    expected[512 + 0x7FDE] = 0x00;
    expected[512 + 0x7FDF] = 0x02;
    EXPECT_EQ(fixed, expected);
    TSnesChecksum sum;
    ASSERT_TRUE(ReadSnesChecksum(fixed, true, sum));
    EXPECT_TRUE(sum.Matches());
    ASSERT_TRUE(ReadSnesChecksum(image, true, sum));
    EXPECT_FALSE(sum.Matches());
    EXPECT_EQ(sum.Computed, 0x0200);
}

TEST(SnesChecksum, TooShortImagesAreLeftAlone) {
    std::vector<uint8_t> image(0x7FFF, 1);
    const auto copy = image;
    EXPECT_FALSE(FixSnesChecksum(image, false));
    EXPECT_EQ(image, copy);
    TSnesChecksum sum;
    EXPECT_FALSE(ReadSnesChecksum(std::vector<uint8_t>(512 + 0x7FFF), true, sum));
}

}  // namespace
