// Every input with which a fuzz target found a fault, replayed through the target's own checks
// (the image checks of fuzz_image without the drawing, the scripts of fuzz_session).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "image_driver.h"
#include "session_driver.h"

namespace {

struct TFuzzCase {
    const char* Name;
    std::vector<uint8_t> Input;
    const char* Found;  // what the fuzzer found with it
};

void PrintTo(const TFuzzCase& c, std::ostream* os) {
    *os << c.Name << " (" << c.Input.size() << " input bytes)";
}

class FuzzImageRegression : public ::testing::TestWithParam<TFuzzCase> {};

TEST_P(FuzzImageRegression, PassesTheImageChecks) {
    std::vector<uint8_t> image;
    ImageFromFuzzInput(GetParam().Input.data(), GetParam().Input.size(), image);
    const TImageCheck check = CheckImage(image);
    EXPECT_FALSE(check.Failure) << *check.Failure;
}

// Overlay form: flags, then the bytes laid over the character region of an otherwise zero image.
const std::vector<TFuzzCase> ImageCases = {
    {"PointerTablePastEnd",
     {0x15, 0x00},
     "an image ending inside its own pointer table: the target's check wrongly expected the "
     "write-back not to grow it (fault in the check, fixed there)"},
    {"EmptyRecords",
     {0x00, 0x00, 0x80},
     "records of zeros: encoding an empty vertex list passed a null pointer to memcpy "
     "(TCharacter::AppendTo), undefined behaviour that the sanitizers stop at"},
};

INSTANTIATE_TEST_SUITE_P(Found, FuzzImageRegression, ::testing::ValuesIn(ImageCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

class FuzzSessionRegression : public ::testing::TestWithParam<TFuzzCase> {};

TEST_P(FuzzSessionRegression, KeepsTheSessionRules) {
    const auto failure = RunSessionScript(GetParam().Input.data(), GetParam().Input.size());
    EXPECT_FALSE(failure) << *failure;
}

// First byte: image choice; then commands, one byte each plus their arguments.
const std::vector<TFuzzCase> SessionCases = {
    {"EveryOperationOnce",
     {0x00, 0, 0, 1, 0, 2, 7, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 3, 15, 16, 2, 17, 0, 10, 1,
      0, 0, 0, 18, 0, 0, 0, 19, 20, 1, 21, 0, 3, 4, 22, 0, 0, 2, 2, 23, 1, 5, 24, 1, 1, 26, 25, 2,
      1, 27, 1, 28, 0,
      // Rotate by 45 degrees, scale by 150 % on both axes, paste character 3, then a record of
      // three vertices and no polygon.
      29, 45, 0, 30, 150, 0, 1, 31, 1, 3, 31, 0, 4, 3, 1, 2, 3, 4, 5, 6, 0},
     "(a smoke case: every operation the scripts know, in order)"},
    {"LengthChangeAfterJump",
     {0x02, 12, 27, 1, 7, 28, 0, 12, 3, 12, 27, 4, 5},
     "a polygon added, a History jump to the opened image, Shift Up: the jump re-read the table "
     "but kept the layout of the longer record, so the edit moved the records behind it by a "
     "stale length (the same after a Restore)"},
};

INSTANTIATE_TEST_SUITE_P(Found, FuzzSessionRegression, ::testing::ValuesIn(SessionCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
