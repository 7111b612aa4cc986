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
    // The operations a session script plays, so that an input that no longer plays what it
    // was found with is noticed.
    std::vector<std::string> Plays = {};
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
    std::vector<std::string> played;
    const auto failure =
        RunSessionScript(GetParam().Input.data(), GetParam().Input.size(), &played);
    EXPECT_FALSE(failure) << *failure;
    EXPECT_EQ(played, GetParam().Plays);
}

// First byte: image choice; then operations, one byte each (its place in the table of session
// operations) plus their choices.
const std::vector<TFuzzCase> SessionCases = {
    {"EveryOperationOnce",
     {0x00, 0, 1, 2, 7, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 3, 15, 16, 2,
      // Add Point on polygon 0, edge 1, at (99, 99); Add Polygon at (59, 59); Delete Point of
      // vertex 1; Detach vertex 0 from polygon 0; flag 1 and colour 4 on polygon 0's edge 0.
      17, 1, 2, 99, 99, 18, 59, 59, 19, 2, 20, 1, 1, 21, 1, 1, 1, 22, 1, 1, 4,
      // A right press on white at (128, 128), the menu dismissed; a move to (100, 100); the
      // release; the key Up.
      23, 10, 1, 1, 1, 1, 0, 128, 128, 1, 24, 0, 1, 1, 1, 0, 100, 100, 25, 26, 1,
      // Vertex 0 dragged by (20, 0), polygon 0's edge 0 by (0, 20); polygon -123 selected; the
      // edge menu's states set.
      27, 1, 0x40, 0x01, 0x2C, 0x01, 28, 1, 1, 0x2C, 0x01, 0x40, 0x01, 29, 1, 0, 5, 30, 1, 0,
      // Rotate by 90 degrees, scale by 50 % on both axes, paste character 3, then a record of
      // three vertices and no polygon.
      31, 0, 4, 32, 1, 1, 49, 0, 33, 2, 3, 33, 1, 4, 3, 1, 2, 3, 4, 5, 6, 0,
      // A jump to the opened image, a Restore of the first state, the image with a copier
      // header opened, a save.
      34, 1, 35, 0, 36, 1, 0, 37},
     "(a smoke case: every operation the scripts know, in order)",
     {"Next",          "Previous",     "Character", "Undo",       "Redo",        "FlipX",
      "FlipY",         "ShiftUp",      "ShiftDown", "ShiftLeft",  "ShiftRight",  "AddNewPoint",
      "AddNewPolygon", "DeletePoint",  "Deattach",  "Volume3D",   "VolumeColor", "AddPoint",
      "AddPolygon",    "DeleteVertex", "Detach",    "SetVolume",  "SetColor",    "Press",
      "Move",          "Release",      "Key",       "MoveVertex", "MoveEdge",    "Select",
      "EdgeMenu",      "Rotate",       "Scale",     "Paste",      "Paste",       "Jump",
      "Restore",       "Open",         "Save"}},
    {"LengthChangeAfterJump",
     {0x02, 12, 34, 1, 7, 35, 0, 12, 3, 12, 34, 4, 5},
     "a polygon added, a History jump to the opened image, Shift Up: the jump re-read the table "
     "but kept the layout of the longer record, so the edit moved the records behind it by a "
     "stale length (the same after a Restore)",
     {"AddNewPolygon", "Jump", "ShiftUp", "Restore", "AddNewPolygon", "Undo", "AddNewPolygon",
      "Jump", "FlipX"}},
};

INSTANTIATE_TEST_SUITE_P(Found, FuzzSessionRegression, ::testing::ValuesIn(SessionCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
