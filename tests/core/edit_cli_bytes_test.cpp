// polychar edit against bytes worked out by hand from the record layout, not against a session
// running the same steps.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "case_names.h"
#include "cli_runner.h"
#include "sample/sample_rom.h"
#include "temp_dir.h"

namespace {

// One byte the script changes: its offset in the image without a copier header, what the
// sample holds there and what the edit leaves.
struct TChangedByte {
    uint32_t Offset;
    uint8_t Before;
    uint8_t After;
};

// Where the sample keeps character 1: the pointer table starts at 0x474AE and holds 26 two-byte
// entries, so the first record, character 0, starts at 0x474AE + 52 = 0x474E2. Character 0 has
// 17 vertices and 5 polygons of 4, 3, 4, 4 and 4 corners: 5 + 2 * 17 + 9 * 5 + 2 * 19 = 122
// bytes, and the sample leaves no gap after it, so character 1 starts at 0x474E2 + 0x7A = 0x4755C.
//
// Character 1's record: byte 0 the vertex count (10), then X, Y of each vertex from byte 1 on,
// so vertex k's X is at byte 1 + 2k; byte 21 the polygon count (6); polygon 0 from byte 22: its
// corner count (5), 5 corner bytes (23 to 27), then one parameter byte per edge (28 to 32).
//
// "shift-right" adds 1 to every X, as a signed byte (-53 = 0xCB becomes -52 = 0xCC).
// "set-color 0 0 2" puts colour 2 in bits 0-2 of polygon 0's edge 0 parameter and keeps the
// volume flag in bits 4-5: 0x25 = 0b0010'0101 becomes 0b0010'0010 = 0x22.
constexpr uint32_t Character1 = 0x4755C;
const std::vector<TChangedByte> ChangedBytes = {
    {Character1 + 1, 0x00, 0x01},   // vertex 0: X 0 -> 1
    {Character1 + 3, 0x56, 0x57},   // vertex 1: X 86 -> 87
    {Character1 + 5, 0x35, 0x36},   // vertex 2: X 53 -> 54
    {Character1 + 7, 0xCB, 0xCC},   // vertex 3: X -53 -> -52
    {Character1 + 9, 0xAA, 0xAB},   // vertex 4: X -86 -> -85
    {Character1 + 11, 0x15, 0x16},  // vertex 5: X 21 -> 22
    {Character1 + 13, 0x22, 0x23},  // vertex 6: X 34 -> 35
    {Character1 + 15, 0x00, 0x01},  // vertex 7: X 0 -> 1
    {Character1 + 17, 0xDE, 0xDF},  // vertex 8: X -34 -> -33
    {Character1 + 19, 0xEB, 0xEC},  // vertex 9: X -21 -> -20
    {Character1 + 28, 0x25, 0x22},  // polygon 0, edge 0: colour 5 -> 2, flag 2 kept
};

class EditCliBytesTest : public ::testing::TestWithParam<bool> {};

TEST_P(EditCliBytesTest, ShiftAndColourChangeExactlyTheBytesWorkedOutByHand) {
    const bool header = GetParam();
    const uint32_t shift = header ? 512 : 0;  // a copier header moves every offset by 512
    TTempDir dir;
    const std::vector<uint8_t> original = BuildSampleRom({1 << 20, header, 1});
    WriteBytes(dir / "in.smc", original);
    WriteFile(dir / "edit.txt", "character 1\nshift-right\nset-color 0 0 2\n");

    const TCliRun run = RunCli(dir, {"edit", (dir / "in.smc").string(), "-o",
                                     (dir / "out.smc").string(), (dir / "edit.txt").string()});
    ASSERT_EQ(run.Status, 0) << run.Err;

    std::vector<uint8_t> expected = original;
    for (const TChangedByte& b : ChangedBytes) {
        ASSERT_EQ(original[b.Offset + shift], b.Before) << "offset " << Hex(b.Offset + shift, 5);
        expected[b.Offset + shift] = b.After;
    }
    const std::vector<uint8_t> out = ReadBytes(dir / "out.smc");
    ASSERT_EQ(out.size(), expected.size());
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(out[i], expected[i]) << "offset " << Hex(i, 5);
    EXPECT_TRUE(ReadBytes(dir / "in.smc") == original);
}

INSTANTIATE_TEST_SUITE_P(CopierHeader, EditCliBytesTest, ::testing::Bool(), HeaderName);

}  // namespace
