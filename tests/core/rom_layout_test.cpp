/*
 * Checks how an image is recognised and where its character data lies, with and without a 512-byte
 * copier header. The version cases build a blank image, set a few bytes and compare the verdict of
 * CheckRomVersion. The pointer cases convert table entries to file addresses and back. The
 * remaining tests pin the refusal messages and the bounds of the character region. One rule ties
 * them together: a copier header moves each file offset up by 0x200.
 */
#include "model/rom_layout.h"

#include <gtest/gtest.h>

#include <vector>

#include "case_names.h"
#include "rom/bitstream.h"

namespace {

// Describes an image by its size and its few bytes that matter, so that a case of 1 MiB stays one
// line long. The offsets in Bytes must lie below Size, as the test writes them without a check.
struct TVersionCase {
    const char* Name;
    int64_t Size;
    std::vector<std::pair<int64_t, uint8_t>> Bytes;  // all other bytes are 0
    TRomVersion Result;
    // Expected for each outcome, not just for accepted images: an image that is too short still
    // reports the header that was found.
    bool HasCopierHeader;
};

// Shows the name and size when a case fails, as the size is what sets the boundary cases apart.
void PrintTo(const TVersionCase& c, std::ostream* os) {
    *os << c.Name << " (" << c.Size << " bytes)";
}

class VersionCheckTest : public ::testing::TestWithParam<TVersionCase> {};

TEST_P(VersionCheckTest, Outcome) {
    const TVersionCase& c = GetParam();
    std::vector<uint8_t> image(static_cast<size_t>(c.Size));
    for (const auto& [offset, value] : c.Bytes)
        image[static_cast<size_t>(offset)] = value;
    TBitStream rom;
    rom.Assign(image);
    const TVersionCheck check = CheckRomVersion(rom);
    EXPECT_EQ(check.Result, c.Result);
    EXPECT_EQ(check.HasCopierHeader, c.HasCopierHeader);
}

// 1 MiB, well past the end of the character bank, so cases of this size are decided by their
// version bytes alone.
constexpr int64_t Full = 0x100000;

// The two version bytes are 0x20 at 0x7FD5 and 0x15 at 0x7FD6, or at 0x81D5 and 0x81D6 behind a
// copier header. The header form wins if both are present, and half a match there falls back to
// the plain form. The bytes are judged before the length: an empty image is Rejected, not
// TooShort. With 0x7FD7 bytes the second version byte is the last one, so the image is recognised
// but too short. The bank has to be complete, so 0x47FFF bytes fail and 0x48000 pass, or 0x48200
// with a header.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionCheckTest,
    ::testing::Values(
        TVersionCase{"Plain", Full, {{0x7FD5, 0x20}, {0x7FD6, 0x15}}, TRomVersion::Accepted, false},
        TVersionCase{
            "Header", Full + 512, {{0x81D5, 0x20}, {0x81D6, 0x15}}, TRomVersion::Accepted, true},
        TVersionCase{"BothPlacesCountAsHeader",
                     Full + 512,
                     {{0x7FD5, 0x20}, {0x7FD6, 0x15}, {0x81D5, 0x20}, {0x81D6, 0x15}},
                     TRomVersion::Accepted,
                     true},
        TVersionCase{"HeaderFormWrongTypeFallsBackToPlain",
                     Full,
                     {{0x81D5, 0x20}, {0x81D6, 0x14}, {0x7FD5, 0x20}, {0x7FD6, 0x15}},
                     TRomVersion::Accepted,
                     false},
        TVersionCase{
            "WrongMapMode", Full, {{0x7FD5, 0x21}, {0x7FD6, 0x15}}, TRomVersion::Rejected, false},
        TVersionCase{"WrongCartridgeType",
                     Full,
                     {{0x7FD5, 0x20}, {0x7FD6, 0x14}},
                     TRomVersion::Rejected,
                     false},
        TVersionCase{"HeaderFormWrongTypeAndNoPlainForm",
                     Full,
                     {{0x81D5, 0x20}, {0x81D6, 0x14}},
                     TRomVersion::Rejected,
                     false},
        TVersionCase{"Empty", 0, {}, TRomVersion::Rejected, false},
        TVersionCase{
            "EndsBeforeTheTypeByte", 0x7FD6, {{0x7FD5, 0x20}}, TRomVersion::Rejected, false},
        TVersionCase{"EndsRightAfterTheVersionBytes",
                     0x7FD7,
                     {{0x7FD5, 0x20}, {0x7FD6, 0x15}},
                     TRomVersion::TooShort,
                     false},
        TVersionCase{"EndsInsideTheCharacterBank",
                     0x47FFF,
                     {{0x7FD5, 0x20}, {0x7FD6, 0x15}},
                     TRomVersion::TooShort,
                     false},
        TVersionCase{"EndsExactlyAtTheBankEnd",
                     0x48000,
                     {{0x7FD5, 0x20}, {0x7FD6, 0x15}},
                     TRomVersion::Accepted,
                     false},
        TVersionCase{"HeaderFormEndsInsideTheBank",
                     0x481FF,
                     {{0x81D5, 0x20}, {0x81D6, 0x15}},
                     TRomVersion::TooShort,
                     true},
        TVersionCase{"HeaderFormEndsAtTheBankEnd",
                     0x48200,
                     {{0x81D5, 0x20}, {0x81D6, 0x15}},
                     TRomVersion::Accepted,
                     true}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(RomLayout, MessagesOfTheRefusals) {
    // Searching backwards from position 0 can only match at the start, so this tests that the
    // message begins with the text.
    EXPECT_EQ(std::string(WrongRomVersionMessage).rfind("Wrong ROM version!\r\n", 0), 0u);
    // The message must give the actual size in decimal, 0x40000 = 262144, and the needed size in
    // hexadecimal, which grows by 0x200 with a header.
    const std::string shortText = TooShortMessage(false, 0x40000);
    EXPECT_NE(shortText.find("too short"), std::string::npos);
    EXPECT_NE(shortText.find("262144"), std::string::npos);
    EXPECT_NE(shortText.find("0x48000"), std::string::npos);
    EXPECT_NE(TooShortMessage(true, 5).find("0x48200"), std::string::npos);
}

// A pointer table entry and the file address it stands for. The entry has 16 bits and the address
// needs more, so the conversion adds a fixed base.
struct TPointerCase {
    uint16_t Entry;
    bool Header;
    int32_t Address;
};

void PrintTo(const TPointerCase& c, std::ostream* os) {
    *os << "entry " << Hex(c.Entry, 4) << (c.Header ? " with header" : " no header") << " at "
        << Hex(static_cast<unsigned long>(c.Address), 5);
}

class PointerConversionTest : public ::testing::TestWithParam<TPointerCase> {};

// Checking both directions on the same pair shows that each conversion undoes the other.
TEST_P(PointerConversionTest, BothWays) {
    const TPointerCase& c = GetParam();
    EXPECT_EQ(PointerToAddress(c.Entry, c.Header), c.Address);
    EXPECT_EQ(AddressToPointer(c.Address, c.Header), c.Entry);
}

// The address is the entry plus 0x38000, and 0x200 more with a header: 0xF4E2 becomes 0x474E2 or
// 0x476E2. Entry 0x0000 shows that values below 0x8000 follow the same sum.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointerConversionTest,
    ::testing::Values(TPointerCase{0x8000, false, 0x40000}, TPointerCase{0x8000, true, 0x40200},
                      TPointerCase{0xF4E2, false, 0x474E2}, TPointerCase{0xF504, false, 0x47504},
                      TPointerCase{0xF4E2, true, 0x476E2}, TPointerCase{0xFFFF, false, 0x47FFF},
                      TPointerCase{0x0000, false, 0x38000}),
    TPrintedName());

// 0x48004 - 0x38000 = 0x10004, which no longer fits in 16 bits, so the entry becomes 0x0004.
// Converting it back would not give the same address, which is why these values are not among the
// cases above.
TEST(RomLayout, AddressPastTheBankKeepsOnlyTheLow16Bits) {
    EXPECT_EQ(AddressToPointer(0x48004, false), 0x0004);
    EXPECT_EQ(AddressToPointer(0x48204, true), 0x0004);
}

TEST(RomLayout, PointerTableAndCharacterRegion) {
    EXPECT_EQ(PointerTableOffset(false), 0x474AE);
    EXPECT_EQ(PointerTableOffset(true), 0x476AE);
    EXPECT_EQ(RomLayout::CharacterRegionSize, 2898);
    // The region's last byte is the bank's last byte.
    EXPECT_EQ(PointerTableOffset(false) + RomLayout::CharacterRegionSize - 1, 0x47FFF);
    EXPECT_EQ(PointerTableOffset(true) + RomLayout::CharacterRegionSize - 1, 0x481FF);
    // The end is one past the last byte, 0x474AE + 2898 = 0x48000, and equals the smallest size at
    // which the version check accepts an image.
    EXPECT_EQ(CharacterRegionEnd(false), 0x48000);
    EXPECT_EQ(CharacterRegionEnd(true), 0x48200);
}

}  // namespace
