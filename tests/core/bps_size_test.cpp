// The BPS encoder's sizes: on the fifteen pairs of the best delta patcher's figures, on pairs
// of our own against the encoder's sizes before its cost-based parse, and on the benchmark's
// pairs of set shape. Every patch gives the edited image back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "patch/bps_patch.h"
#include "patch_pairs.h"
#include "script_pairs.h"

namespace {

// The patch of the pair, after checking that it turns the original into the edited image.
std::vector<uint8_t> CheckedPatch(const TPatchPair& Pair) {
    EXPECT_FALSE(Pair.Edited.empty()) << "the script did not run";
    EXPECT_NE(Pair.Original, Pair.Edited);
    const std::vector<uint8_t> patch = MakeBpsPatch(Pair.Original, Pair.Edited);
    std::vector<uint8_t> result;
    std::string reason;
    EXPECT_TRUE(ApplyBpsPatch(Pair.Original, patch.data(), patch.size(), result, reason)) << reason;
    EXPECT_TRUE(result == Pair.Edited) << "the patch does not give the edited image";
    return patch;
}

TEST(BpsSizeTest, PeerPairsApplyAndAreAtMostThePeersSize) {
    const std::vector<TPatchPair> pairs = PeerPairs();
    ASSERT_EQ(pairs.size(), 15u);
    for (const TPatchPair& pair : pairs) {
        SCOPED_TRACE(pair.Name);
        EXPECT_LE(CheckedPatch(pair).size(), pair.PeerSize);
    }
}

TEST(BpsSizeTest, OwnPairsNeverLargerThanBeforeTheCostBasedParse) {
    const std::vector<TPatchPair> pairs = OwnPairs();
    ASSERT_EQ(pairs.size(), 36u);
    for (const TPatchPair& pair : pairs) {
        SCOPED_TRACE(pair.Name);
        const size_t size = CheckedPatch(pair).size();
        EXPECT_LE(size, pair.PeerSize);
    }
}

TEST(BpsSizeTest, ShapedPairsAsSmallAsTheirShapeAllows) {
    for (const TPatchPair& pair : PatchPairs()) {
        SCOPED_TRACE(pair.Name);
        const size_t size = CheckedPatch(pair).size();
        if (pair.PeerSize > 0)
            EXPECT_LE(size, pair.PeerSize + 1);
        else  // nothing in common: the new bytes and at most 64 of format
            EXPECT_LE(size, pair.Edited.size() + 64);
    }
}

// Two swapped quarters of 1 MiB cost two copies and one read: 25 bytes of header and CRC-32s,
// 4 + 3 (copy of quarter 2 from offset 1 MiB), 4 + 4 (quarter 1, 2 MiB back), 4 (the rest).
TEST(BpsSizeTest, SwappedQuartersTakeThreeActions) {
    for (const TPatchPair& pair : PatchPairs()) {
        if (pair.Name == "SwappedQuarters4MiB") {
            EXPECT_EQ(MakeBpsPatch(pair.Original, pair.Edited).size(), 44u);
        }
    }
}

// 70,000 new bytes in the middle of 4 MiB: the new bytes and 40 of actions and format, as
// before the cost-based parse.
TEST(BpsSizeTest, InsertIsTheNewBytesAndTwoActions) {
    for (const TPatchPair& pair : PatchPairs()) {
        if (pair.Name == "Insert70000Into4MiB") {
            EXPECT_EQ(MakeBpsPatch(pair.Original, pair.Edited).size(), 70040u);
        }
    }
}

}  // namespace
