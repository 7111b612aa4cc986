// The BPS encoder against the best delta patches known for the benchmark's pairs: every patch
// is at most 1.02 times the size of the peer's and gives the edited image back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "patch/bps_patch.h"
#include "patch_pairs.h"

namespace {

const std::vector<TPatchPair>& Pairs() {
    static const std::vector<TPatchPair> pairs = PatchPairs();
    return pairs;
}

TEST(BpsSizeTest, EveryPairWithinTwoPercentOfTheBestKnownPatch) {
    for (const TPatchPair& pair : Pairs()) {
        SCOPED_TRACE(pair.Name);
        ASSERT_NE(pair.Original, pair.Edited);
        const std::vector<uint8_t> patch = MakeBpsPatch(pair.Original, pair.Edited);
        if (pair.PeerSize > 0) {
            EXPECT_LE(patch.size() * 100, pair.PeerSize * 102) << patch.size() << " bytes";
        } else {  // nothing in common: the new bytes and at most 64 of format
            EXPECT_LE(patch.size(), pair.Edited.size() + 64);
        }
        std::vector<uint8_t> result;
        std::string reason;
        ASSERT_TRUE(ApplyBpsPatch(pair.Original, patch.data(), patch.size(), result, reason))
            << reason;
        EXPECT_EQ(result, pair.Edited);
    }
}

// Two swapped quarters of 1 MiB cost two copies and one read: 25 bytes of header and CRC-32s,
// 4 + 3 (copy of quarter 2 from offset 1 MiB), 4 + 4 (quarter 1, 2 MiB back), 4 (the rest).
TEST(BpsSizeTest, SwappedQuartersTakeThreeActions) {
    for (const TPatchPair& pair : Pairs()) {
        if (pair.Name == "SwappedQuarters4MiB") {
            EXPECT_EQ(MakeBpsPatch(pair.Original, pair.Edited).size(), 44u);
        }
    }
}

}  // namespace
