// Long seeded runs of the random session operations (commands, presses, drags, history steps,
// opens and saves) over synthetic images, checking after every step that nothing outside the
// character region changes and that the image always reads back as the table.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "random_source.h"
#include "session_operations.h"
#include "session_test_support.h"

namespace {

struct TRunCase {
    const char* Name;
    bool Header;
    uint32_t Seed;
    bool Tight;  // the records end a few bytes before the end of the bank
};

void PrintTo(const TRunCase& c, std::ostream* os) {
    *os << c.Name << " (seed " << c.Seed << (c.Header ? ", header" : "")
        << (c.Tight ? ", tight" : "") << ")";
}

// The sample figures packed back to back so that the last one ends close to the bank's end.
TCharacters TightTable(bool Header) {
    TCharacters t = SampleCharacters(Header);
    int32_t at = PointerTableOffset(Header) + RomLayout::PointerTableSize;
    for (auto& c : t) {
        c.Address = at;
        at += c.Size();
    }
    const int32_t slack = CharacterRegionEnd(Header) - at - 30;
    for (auto& c : t)
        c.Address += slack;
    return t;
}

class RandomSessionTest : public ::testing::TestWithParam<TRunCase> {};

TEST_P(RandomSessionTest, EveryStepKeepsTheImageSoundAndTheHistoryComplete) {
    const TRunCase& run = GetParam();
    const auto image =
        run.Tight ? BuildRomWithCharacters(TightTable(run.Header), {0x80000, run.Header, run.Seed})
                  : BuildSampleRom({0x80000, run.Header, run.Seed});
    TSessionBench b;
    TViewInteraction& s = b.Interaction;
    TSeededRandom random(run.Seed);
    TSessionDriver driver(s, random);
    // Another image to open: the other header, other filler.
    driver.Images = {image, BuildSampleRom({0x80000, !run.Header, run.Seed + 50})};
    ASSERT_TRUE(driver.Open(image, "run.smc"));

    int refused = 0, edits = 0, drags = 0;
    for (int step = 0; step < 3000; ++step) {
        const TSessionOperation& op = driver.PickOperation();
        const bool wasDragging = driver.Dragging();
        const bool accepted = driver.Apply(op);
        const bool edit = op.Kind == TOperationKind::Edit;
        refused += !accepted && edit;
        edits += accepted && edit;
        drags += wasDragging && !driver.Dragging() && std::string(op.Name) == "Release";

        // What was opened last: the other image, or the first again.
        const std::vector<uint8_t>& opened = driver.Opened;
        const int regionStart = PointerTableOffset(s.Document().HasCopierHeader());
        const int regionEnd = CharacterRegionEnd(s.Document().HasCopierHeader());
        const auto& image = b.Image();
        ASSERT_EQ(image.size(), opened.size()) << "step " << step;
        ASSERT_EQ(std::memcmp(image.data(), opened.data(), static_cast<size_t>(regionStart)), 0)
            << "step " << step << ", " << op.Name;
        ASSERT_EQ(std::memcmp(image.data() + regionEnd, opened.data() + regionEnd,
                              opened.size() - static_cast<size_t>(regionEnd)),
                  0)
            << "step " << step << ", " << op.Name;
        ASSERT_EQ(s.Markers().size(), s.Document().Current().Points.size()) << "step " << step;
        if (!driver.Dragging()) {
            ASSERT_TRUE(b.ImageReadsAsTable()) << "step " << step << ", " << op.Name;
        }
    }
    s.MouseUp();
    ASSERT_TRUE(b.ImageReadsAsTable());
    EXPECT_GT(refused, 0);
    EXPECT_GT(edits, 100);
    EXPECT_GT(drags, 10);

    const auto last = b.Image();
    int undone = 0;
    while (s.Document().Rom().CanUndo()) {
        s.Document().Undo();
        ++undone;
    }
    EXPECT_EQ(b.Image(), driver.Opened);
    EXPECT_TRUE(b.ImageReadsAsTable());
    for (int i = 0; i < undone; ++i)
        s.Document().Redo();
    EXPECT_EQ(b.Image(), last);
    EXPECT_TRUE(b.ImageReadsAsTable());
}

INSTANTIATE_TEST_SUITE_P(Runs, RandomSessionTest,
                         ::testing::Values(TRunCase{"Plain", false, 1, false},
                                           TRunCase{"Header", true, 2, false},
                                           TRunCase{"PlainTight", false, 3, true},
                                           TRunCase{"HeaderTight", true, 4, true},
                                           TRunCase{"PlainOther", false, 5, false}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
