// The pairs the BPS benchmark and size tests make in-process are the images `polychar
// make-sample` and `polychar edit` write, byte for byte.
#include <gtest/gtest.h>

#include <sstream>

#include "cli_runner.h"
#include "script_pairs.h"

namespace {

TEST(ScriptPairsCli, PeerPairsAreWhatTheCommandsWrite) {
    TTempDir dir;
    std::istringstream rows(PeerPatchesFile("sizes.tsv"));
    std::string line;
    std::getline(rows, line);
    const std::vector<TPatchPair> pairs = PeerPairs();
    size_t k = 0;
    while (std::getline(rows, line) && k < pairs.size()) {
        const TPatchPair& pair = pairs[k++];
        SCOPED_TRACE(pair.Name);
        // "make-sample --seed N", the script's name.
        const std::string seed =
            line.substr(line.find("--seed ") + 7, line.find('\t') - line.find("--seed ") - 7);
        const std::string script =
            line.substr(line.find('\t') + 1, line.rfind('\t') - line.find('\t') - 1);
        WriteFile(dir / script, PeerPatchesFile(script));
        ASSERT_EQ(
            RunCli(dir, {"make-sample", (dir / "original.smc").string(), "--seed", seed}).Status,
            0);
        const TCliRun edit = RunCli(dir, {"edit", (dir / "original.smc").string(), "-o",
                                          (dir / "edited.smc").string(), (dir / script).string()});
        // 3: some lines refused (a character that holds ten polygons takes no more).
        EXPECT_TRUE(edit.Status == 0 || edit.Status == 3) << edit.Err;
        EXPECT_TRUE(ReadBytes(dir / "original.smc") == pair.Original);
        EXPECT_TRUE(ReadBytes(dir / "edited.smc") == pair.Edited);
    }
    EXPECT_EQ(k, 15u);
}

}  // namespace
