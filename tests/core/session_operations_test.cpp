// The table of random session operations that the session tests and the fuzz driver share:
// every editing command that changes the image is among them, names are unique, and the
// choices a run makes can be replayed to a second session.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "random_source.h"
#include "session_operations.h"
#include "session_snapshot.h"
#include "session_test_support.h"

namespace {

TEST(SessionOperations, RunEveryCommandThatChangesTheImage) {
    std::set<TCommandId> run;
    for (const TSessionOperation& op : SessionOperations())
        run.insert(op.Commands.begin(), op.Commands.end());
    for (const TEditingCommand& command : EditingCommands()) {
        if (*command.HistoryLabel == '\0')
            continue;
        EXPECT_TRUE(run.count(command.Id)) << command.Caption << " is no random operation";
    }
}

TEST(SessionOperations, HaveOneNameEach) {
    std::set<std::string> names;
    for (const TSessionOperation& op : SessionOperations()) {
        EXPECT_TRUE(names.insert(op.Name).second) << op.Name;
        EXPECT_GT(op.Weight, 0) << op.Name;
        EXPECT_EQ(&OperationNamed(op.Name), &op);
    }
}

TEST(SessionOperations, ReplayedChoicesGiveTheSameSession) {
    TSeededRandom seeded(7);
    TRecordingRandom drawn(seeded);
    TReplayedRandom replayed(drawn.Choices);
    TSessionBench first, second;
    TSessionDriver a(first.Interaction, drawn), b(second.Interaction, replayed);
    const std::vector<uint8_t> image = BuildSampleRom();
    ASSERT_TRUE(a.Open(image, "a.smc"));
    ASSERT_TRUE(b.Open(image, "a.smc"));
    for (int step = 0; step < 300; ++step) {
        const TSessionOperation& op = a.PickOperation();
        drawn.Choices.clear();
        a.Apply(op);
        replayed.Rewind();
        b.Apply(op);
        ASSERT_EQ(SessionDifferences(first.Interaction, second.Interaction), "")
            << step << " " << op.Name;
    }
    EXPECT_NE(first.Image(), image);
}

// The comparison the random tests rest on: silent on sessions that agree, and naming the first
// byte or the size where the images differ.
TEST(SessionDifferences, NameTheFirstDifferingByteAndTheSize) {
    const std::vector<uint8_t> image = BuildSampleRom({0x80000, false, 3});
    std::vector<uint8_t> changed = image;
    changed[0x7FFF0] ^= 1;
    std::vector<uint8_t> longer = image;
    longer.resize(0x100000);
    TSessionBench a, b, c, d;
    a.Open(image);
    b.Open(image);
    c.Open(changed);
    d.Open(longer);
    ASSERT_TRUE(a.Document.HasImage() && c.Document.HasImage() && d.Document.HasImage());
    EXPECT_EQ(SessionDifferences(a.Interaction, b.Interaction), "");
    EXPECT_EQ(SessionDifferences(a.Interaction, c.Interaction), "image from byte 524272");
    EXPECT_EQ(SessionDifferences(a.Interaction, d.Interaction), "image size 524288 / 1048576");
    EXPECT_EQ(SessionDifferences(TSessionSnapshot(c.Interaction), a.Interaction),
              "image from byte 524272");
}

}  // namespace
