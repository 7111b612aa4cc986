// Long seeded runs of random commands, presses, drags and history steps over synthetic images,
// checking after every step that nothing outside the character region changes and that the
// image always reads back as the table.

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "model/polygon_tables.h"
#include "model/view_geometry.h"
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
    const auto opened =
        run.Tight ? BuildRomWithCharacters(TightTable(run.Header), {0x80000, run.Header, run.Seed})
                  : BuildSampleRom({0x80000, run.Header, run.Seed});
    TSessionBench b;
    ASSERT_TRUE(b.Session.OpenImage(opened, "run.smc"));
    TEditingSession& s = b.Session;

    // The view's pixels: the lines of the character shown, in their polygons' colours.
    b.View.Pixel = [&s](int X, int Y) {
        uint32_t colour = 0xFFFFFFFFu;
        const TCharacter& c = s.Current();
        for (size_t i = 0; i < c.Polygons.size(); ++i) {
            const TPolygon& p = c.Polygons[i];
            for (int k = 0; k < static_cast<int>(p.Points.size()); ++k) {
                TPoint32 a, e;
                if (!GetPolygonVertexPos(c, p, k, a) || !GetPolygonVertexPos(c, p, k + 1, e))
                    continue;
                for (const TPoint32& q : TraceLine(a.X, a.Y, e.X, e.Y))
                    if (q.X == X && q.Y == Y)
                        colour = PolygonDrawColor(static_cast<int>(i));
            }
        }
        return colour;
    };

    std::mt19937 random(run.Seed);
    auto pick = [&](int Low, int High) {
        return std::uniform_int_distribution<int>(Low, High)(random);
    };
    // Mostly near a vertex of the character shown, where the lines and markers are.
    auto position = [&] {
        const TCharacter& c = s.Current();
        if (c.Points.empty() || pick(0, 4) == 0)
            return TPoint32{pick(0, 255), pick(0, 255)};
        const TShortPoint v = c.Points[static_cast<size_t>(pick(0, int(c.Points.size()) - 1))];
        return TPoint32{v.X + 128 + pick(-3, 3), v.Y + 128 + pick(-3, 3)};
    };
    const int regionStart = PointerTableOffset(run.Header);
    const int regionEnd = CharacterRegionEnd(run.Header);
    int refused = 0, edits = 0, drags = 0;

    for (int step = 0; step < 3000; ++step) {
        const TCharacter& c = s.Current();
        const int vertices = static_cast<int>(c.Points.size());
        const int polygons = static_cast<int>(c.Polygons.size());
        const int op = pick(0, 29);
        bool accepted = true;
        switch (op) {
            case 0:
                s.NextClick();
                break;
            case 1:
                s.PreviousClick();
                break;
            case 2:
                s.SetCurrentCharacter(pick(0, 25));
                break;
            case 3:
                accepted = s.btnFlipByXClick();
                break;
            case 4:
                accepted = s.btnFlipByYClick();
                break;
            case 5:
                accepted = s.btnShiftUpClick();
                break;
            case 6:
                accepted = s.btnShiftDownClick();
                break;
            case 7:
                accepted = s.btnShiftLeftClick();
                break;
            case 8:
                accepted = s.btnShiftRightClick();
                break;
            case 9:
            case 10:
                s.Editor.SelectedPolygon = pick(-1, polygons);
                s.Editor.SelectedEdge = pick(-1, 6);
                s.Editor.LastMouseX = pick(0, 255);
                s.Editor.LastMouseY = pick(0, 255);
                accepted = s.AddNewPointClick();
                break;
            case 11:
                s.Editor.LastMouseX = pick(0, 255);
                s.Editor.LastMouseY = pick(0, 255);
                accepted = s.AddNewPolygon();
                break;
            case 12:
            case 13:
                s.Editor.SelectedVertex = pick(-1, vertices);
                accepted = s.DeletePoint();
                break;
            case 14:
            case 15:
                s.Editor.SelectedVertex = pick(-1, vertices);
                accepted = s.DeattachPolygon(pick(-1, polygons));
                break;
            case 16:
                accepted = s.Add3DVolume1Click();
                break;
            case 17:
                accepted = s.VolumeColor11Click(pick(0, 6));
                break;
            case 18:
                accepted = s.SetEdgeVolumeFlag(pick(-1, polygons), pick(-1, 5), pick(0, 3));
                break;
            case 19:
                accepted = s.SetEdgeVolumeColor(pick(-1, polygons), pick(-1, 5), pick(0, 7));
                break;
            case 20:
            case 28:
            case 29: {
                const TPoint32 at = position();
                const auto button = static_cast<TMouseButton>(pick(0, 2));
                const bool onMarker = vertices > 0 && pick(0, 2) == 0;
                const TPressResult r = s.MouseDown(
                    onMarker ? TPressTarget::OnMarker(pick(0, vertices)) : TPressTarget::View(),
                    button, {pick(0, 1) == 1, pick(0, 1) == 1}, onMarker ? pick(0, 5) : at.X,
                    onMarker ? pick(0, 5) : at.Y);
                if (r.Menu == TMenuKind::Marker && !s.MarkerMenu().empty()) {
                    const TMarkerMenuItem& item = s.MarkerMenu()[static_cast<size_t>(
                        pick(0, int(s.MarkerMenu().size()) - 1))];
                    accepted =
                        item.IsDeletePoint() ? s.DeletePoint() : s.DeattachPolygon(item.Polygon);
                } else if (r.Menu == TMenuKind::Edge) {
                    const int item = pick(0, 6);
                    accepted = item == 0   ? s.Add3DVolume1Click()
                               : item == 6 ? s.AddNewPointClick()
                                           : s.VolumeColor11Click(item);
                } else if (r.Menu == TMenuKind::EmptySpace && pick(0, 1) == 0) {
                    accepted = s.AddNewPolygon();
                }
                break;
            }
            case 21:
            case 22: {
                const bool onMarker = s.Editor.DraggingVertex || pick(0, 3) == 0;
                const TPoint32 at = position();
                s.MouseMove(onMarker ? TPressTarget::OnMarker(s.Editor.SelectedVertex)
                                     : TPressTarget::View(),
                            {pick(0, 3) == 0, pick(0, 3) == 0}, onMarker ? pick(-40, 40) : at.X,
                            onMarker ? pick(-40, 40) : at.Y);
                break;
            }
            case 23:
                drags += s.MouseUp();
                break;
            case 24:
                s.KeyDown(static_cast<TArrowKey>(pick(0, 3)));
                break;
            case 25:
                if (pick(0, 1) == 0)
                    accepted = s.MoveVertex(pick(-1, vertices), pick(-300, 300), pick(-300, 300));
                else
                    accepted = s.MoveEdge(pick(-1, polygons), pick(-1, 5), pick(-300, 300),
                                          pick(-300, 300));
                break;
            case 26:
                s.tbUndoClick();
                break;
            case 27:
                s.tbRedoClick();
                break;
        }
        refused += !accepted;
        edits += accepted && ((op >= 3 && op <= 20) || op >= 28);

        const auto& image = b.Image();
        ASSERT_EQ(image.size(), opened.size()) << "step " << step;
        ASSERT_EQ(std::memcmp(image.data(), opened.data(), static_cast<size_t>(regionStart)), 0)
            << "step " << step << ", op " << op;
        ASSERT_EQ(std::memcmp(image.data() + regionEnd, opened.data() + regionEnd,
                              opened.size() - static_cast<size_t>(regionEnd)),
                  0)
            << "step " << step << ", op " << op;
        ASSERT_EQ(s.Markers().size(), s.Current().Points.size()) << "step " << step;
        if (!s.Editor.DraggingVertex && !s.Editor.DraggingEdge) {
            ASSERT_TRUE(b.ImageReadsAsTable()) << "step " << step << ", op " << op;
        }
    }
    s.MouseUp();
    ASSERT_TRUE(b.ImageReadsAsTable());
    EXPECT_GT(refused, 0);
    EXPECT_GT(edits, 100);
    EXPECT_GT(drags, 10);

    const auto last = b.Image();
    int undone = 0;
    while (s.Rom().CanUndo()) {
        s.tbUndoClick();
        ++undone;
    }
    EXPECT_EQ(b.Image(), opened);
    EXPECT_TRUE(b.ImageReadsAsTable());
    for (int i = 0; i < undone; ++i)
        s.tbRedoClick();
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
