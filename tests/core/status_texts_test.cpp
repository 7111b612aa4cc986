#include "model/status_texts.h"

#include <gtest/gtest.h>

#include "case_names.h"

namespace {

struct TIndexCase {
    int Index;
    const char* Text;
};

void PrintTo(const TIndexCase& c, std::ostream* os) {
    *os << "index " << c.Index << " reads " << ::testing::PrintToString(std::string(c.Text));
}

class CharacterIndexTextTest : public ::testing::TestWithParam<TIndexCase> {};

TEST_P(CharacterIndexTextTest, Text) {
    EXPECT_EQ(CharacterIndexText(GetParam().Index), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(Cases, CharacterIndexTextTest,
                         ::testing::Values(TIndexCase{0, "Character Index: 0x00"},
                                           TIndexCase{10, "Character Index: 0x0A"},
                                           TIndexCase{25, "Character Index: 0x19"},
                                           TIndexCase{0x1AB, "Character Index: 0x1AB"}),
                         [](const auto& Info) {
                             return WordsName("index " + std::to_string(Info.param.Index));
                         });

struct TAddressCase {
    int32_t Address;
    const char* Text;
};

void PrintTo(const TAddressCase& c, std::ostream* os) {
    *os << "address " << Hex(static_cast<unsigned long>(c.Address), 6) << " reads "
        << ::testing::PrintToString(std::string(c.Text));
}

class CharacterAddressTextTest : public ::testing::TestWithParam<TAddressCase> {};

TEST_P(CharacterAddressTextTest, Text) {
    EXPECT_EQ(CharacterAddressText(GetParam().Address), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(Cases, CharacterAddressTextTest,
                         ::testing::Values(TAddressCase{0x474E2, "Character Address: 0x0474E2"},
                                           TAddressCase{0x476E2, "Character Address: 0x0476E2"},
                                           TAddressCase{0x47, "Character Address: 0x000047"},
                                           TAddressCase{0, "Character Address: 0x000000"},
                                           TAddressCase{0x1234567, "Character Address: 0x1234567"}),
                         [](const auto& Info) {
                             return WordsName(
                                 "address " +
                                 Hex(static_cast<unsigned long>(Info.param.Address), 6));
                         });

// Coordinates as the status bar shows them for a view pixel: the pixel minus 128.
struct TCoordinateCase {
    int PixelX;
    int PixelY;
    const char* Decimal;
    const char* Hex;
};

void PrintTo(const TCoordinateCase& c, std::ostream* os) {
    *os << "pixel " << c.PixelX << "," << c.PixelY << " reads "
        << ::testing::PrintToString(std::string(c.Decimal)) << " and "
        << ::testing::PrintToString(std::string(c.Hex));
}

class CoordinatesTextTest : public ::testing::TestWithParam<TCoordinateCase> {};

TEST_P(CoordinatesTextTest, DecimalAndHex) {
    const auto x = static_cast<int8_t>(GetParam().PixelX - 128);
    const auto y = static_cast<int8_t>(GetParam().PixelY - 128);
    EXPECT_EQ(CoordinatesDecimalText(x, y), GetParam().Decimal);
    EXPECT_EQ(CoordinatesHexText(x, y), GetParam().Hex);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CoordinatesTextTest,
    ::testing::Values(TCoordinateCase{0, 255, "X, Y = -128, 127", "X, Y = $80$7F"},
                      TCoordinateCase{138, 120, "X, Y = 10, -8", "X, Y = $0A$F8"},
                      TCoordinateCase{128, 128, "X, Y = 0, 0", "X, Y = $00$00"},
                      TCoordinateCase{127, 129, "X, Y = -1, 1", "X, Y = $FF$01"},
                      TCoordinateCase{255, 0, "X, Y = 127, -128", "X, Y = $7F$80"}),
    [](const auto& Info) {
        return WordsName("pixel " + std::to_string(Info.param.PixelX) + " " +
                         std::to_string(Info.param.PixelY));
    });

}  // namespace
