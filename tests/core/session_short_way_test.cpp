// The short way an edit is written (the edited record encoded, the records behind it moved) and a
// history step is read (only the records it changed) against the long way (the whole table
// encoded, the whole table read): two sessions run the same random steps, one each way, and
// after every step hold the same image, the same table, the same markers and history, and
// showed the same things. The steps are the edits and gestures, Undo and Redo, jumps through the
// history, a Restore of the region of another state, the open of another image, a save and a
// Paste Character of another character's figure or of a record no edit could make.
// Besides, after every step the short way's table is exactly what a full ReadCharacters gives,
// and neither session ever found its cached layout stale.

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>

#include "model/polygon_tables.h"
#include "model/view_geometry.h"
#include "session_test_support.h"

namespace {

struct TLayoutCase {
    const char* Name;
    bool Header;
    uint32_t Seed;
    // Lays the records out; nothing means the sample as it is (gaps, a shared record).
    TCharacters (*Layout)(bool Header);
};

// Records back to back, the last ending 20 bytes before the end of the bank.
TCharacters Tight(bool Header) {
    TCharacters t = SampleCharacters(Header);
    int32_t at = CharacterRegionEnd(Header) - 20;
    for (size_t i = CharacterCount; i-- > 0;) {
        at -= t[i].Size();
        t[i].Address = at;
    }
    return t;
}

// Table order the reverse of the order in the image, with gaps of varying width.
TCharacters Reversed(bool Header) {
    TCharacters t = SampleCharacters(Header);
    int32_t at = PointerTableOffset(Header) + RomLayout::PointerTableSize + 3;
    for (size_t i = CharacterCount; i-- > 0;) {
        t[i].Address = at;
        at += t[i].Size() + static_cast<int32_t>(i % 4);
    }
    return t;
}

// Records that overlap: characters 6 and 9 are empty records (no vertices, no polygons) made of
// the last five bytes of characters 5 and 8, so edits of those four take the long way.
TCharacters Overlapping(bool Header) {
    TCharacters t = SampleCharacters(Header);
    for (size_t i : {5u, 8u}) {
        TCharacter& host = t[i];
        if (host.PolygonsNumbers.empty())
            continue;
        auto& last = host.PolygonsNumbers.back();
        last = {9, 9, 9, 0, 0, 7, 8, 9};
        TCharacter& tail = t[i + 1];
        tail = TCharacter{};
        tail.Unk1 = {7, 8, 9};
        tail.Address = host.Address + host.Size() - 5;
    }
    return t;
}

// Characters 2, 3 and 4 share one record, as do 10 and 20.
TCharacters Shared(bool Header) {
    TCharacters t = SampleCharacters(Header);
    for (size_t i : {3u, 4u}) {
        const int32_t address = t[2].Address;
        t[i] = t[2];
        t[i].Address = address;
    }
    t[20] = t[10];
    return t;
}

void PrintTo(const TLayoutCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

std::vector<uint8_t> ImageFor(const TLayoutCase& Case) {
    if (!Case.Layout)
        return BuildSampleRom({0x80000, Case.Header, Case.Seed});
    return BuildRomWithCharacters(Case.Layout(Case.Header), {0x80000, Case.Header, Case.Seed});
}

// Everything a table holds, names and back-references included.
std::string Describe(const TCharacters& Table) {
    std::ostringstream out;
    for (int i = 0; i < CharacterCount; ++i) {
        const TCharacter& c = Table[static_cast<size_t>(i)];
        out << i << " @" << c.Address << " v" << int(c.PointsCount) << ":";
        for (const TShortPoint& p : c.Points)
            out << int(p.X) << ',' << int(p.Y) << ' ';
        out << " g" << int(c.PolygonsCount) << ":";
        for (const TPolygon& g : c.Polygons) {
            out << '[' << g.Name << '|' << g.CharacterIndex << '|' << g.PolygonIndex << '|'
                << int(g.PointsCount) << ':';
            for (uint8_t b : g.Points)
                out << int(b) << ' ';
            out << '/';
            for (uint8_t b : g.Parameters)
                out << int(b) << ' ';
            out << ']';
        }
        out << " u" << int(c.Unk1[0]) << ',' << int(c.Unk1[1]) << ',' << int(c.Unk1[2]) << " n";
        for (const auto& n : c.PolygonsNumbers)
            for (uint8_t b : n)
                out << int(b) << ' ';
        out << '\n';
    }
    return out.str();
}

// One random step, drawn once and applied to both sessions.
struct TStep {
    int Op = 0;
    int A = 0, B = 0, C = 0, D = 0;
    bool Shift = false, Ctrl = false;
    // Restore: the region of another state of the image; open: the image opened.
    const std::vector<uint8_t>* Bytes = nullptr;
    // Paste: the figure pasted.
    TCharacter Figure;
};

enum TOp {
    RotateOp = 19,
    ScaleOp = 20,
    LastEditOp = ScaleOp,
    UndoOp = 21,
    RedoOp = 22,
    JumpOp = 23,
    RestoreOp = 24,
    OpenOp = 25,
    SaveOp = 26,
    PasteOp = 27,
};

bool IsEdit(int Op) {
    return (Op >= 1 && Op <= LastEditOp) || Op == PasteOp;
}

// A record as some image might hold it: up to 40 vertices, 12 polygons of 0 to 20 corners
// naming any byte; most fit the bank, some are too large for it.
TCharacter RandomFigure(const std::function<int(int, int)>& Pick) {
    TCharacter c;
    c.PointsCount = static_cast<uint8_t>(Pick(0, 40));
    for (int v = 0; v < c.PointsCount; ++v)
        c.Points.push_back(
            {static_cast<int8_t>(Pick(-128, 127)), static_cast<int8_t>(Pick(-128, 127))});
    c.PolygonsCount = static_cast<uint8_t>(Pick(0, 12));
    for (int k = 0; k < c.PolygonsCount; ++k) {
        TPolygon p;
        p.PointsCount = static_cast<uint8_t>(Pick(0, 20));
        for (int n = 0; n < p.PointsCount; ++n) {
            p.Points.push_back(static_cast<uint8_t>(Pick(0, 2 * c.PointsCount + 1)));
            p.Parameters.push_back(static_cast<uint8_t>(Pick(0, 255)));
        }
        c.Polygons.push_back(p);
        c.PolygonsNumbers.push_back(
            {static_cast<uint8_t>(k), 0, 0, 0, 0, 0, 0, static_cast<uint8_t>(Pick(0, 255))});
    }
    c.Unk1 = {static_cast<uint8_t>(Pick(0, 255)), 1, 2};
    return c;
}

// A session whose view's pixels are the lines of the character shown, so presses pick
// polygons and edges as in the window.
struct TDrivenSession {
    TSessionBench Bench;
    TEditingSession& S = Bench.Session;

    explicit TDrivenSession(bool WholeTable) {
        S.SetRewriteWholeTable(WholeTable);
        Bench.View.Pixel = [this](int X, int Y) {
            uint32_t colour = 0xFFFFFFFFu;
            const TCharacter& c = S.Current();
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
    }

    bool Apply(const TStep& T) {
        switch (T.Op) {
            case 0:
                S.SetCurrentCharacter(T.A);
                return true;
            case 1:
                return S.btnFlipByXClick();
            case 2:
                return S.btnFlipByYClick();
            case 3:
                return S.btnShiftUpClick();
            case 4:
                return S.btnShiftDownClick();
            case 5:
                return S.btnShiftLeftClick();
            case 6:
                return S.btnShiftRightClick();
            case 7:
                S.Editor.SelectedPolygon = T.A;
                S.Editor.SelectedEdge = T.B;
                S.Editor.LastMouseX = T.C;
                S.Editor.LastMouseY = T.D;
                return S.AddNewPointClick();
            case 8:
                S.Editor.LastMouseX = T.C;
                S.Editor.LastMouseY = T.D;
                return S.AddNewPolygon();
            case 9:
                S.Editor.SelectedVertex = T.A;
                return S.DeletePoint();
            case 10:
                S.Editor.SelectedVertex = T.A;
                return S.DeattachPolygon(T.B);
            case 11:
                return S.SetEdgeVolumeFlag(T.A, T.B, T.C & 3);
            case 12:
                return S.SetEdgeVolumeColor(T.A, T.B, T.C & 7);
            case 13: {
                // A press, and the command its menu offers.
                const TPressResult r =
                    S.MouseDown(T.Shift ? TPressTarget::OnMarker(T.A) : TPressTarget::View(),
                                static_cast<TMouseButton>(T.B % 3), {T.Shift, T.Ctrl}, T.C, T.D);
                if (r.Menu == TMenuKind::Marker && !S.MarkerMenu().empty()) {
                    const TMarkerMenuItem& item =
                        S.MarkerMenu()[static_cast<size_t>(T.B) % S.MarkerMenu().size()];
                    return item.IsDeletePoint() ? S.DeletePoint() : S.DeattachPolygon(item.Polygon);
                }
                if (r.Menu == TMenuKind::Edge) {
                    const int item = T.C % 7;
                    return item == 0   ? S.Add3DVolume1Click()
                           : item == 6 ? S.AddNewPointClick()
                                       : S.VolumeColor11Click(item);
                }
                if (r.Menu == TMenuKind::EmptySpace && T.Ctrl)
                    return S.AddNewPolygon();
                return true;
            }
            case 14:
                S.MouseMove(T.Shift ? TPressTarget::OnMarker(S.Editor.SelectedVertex)
                                    : TPressTarget::View(),
                            {T.Shift, T.Ctrl}, T.C, T.D);
                return true;
            case 15:
                S.MouseUp();
                return true;
            case 16:
                S.KeyDown(static_cast<TArrowKey>(T.A & 3));
                return true;
            case 17:
                return S.MoveVertex(T.A, T.C - 128, T.D - 128);
            case 18:
                return S.MoveEdge(T.A, T.B, T.C - 128, T.D - 128);
            case RotateOp:
                return S.Rotate(T.A);
            case ScaleOp:
                return S.Scale(T.A, T.B);
            case UndoOp:
                S.tbUndoClick();
                return true;
            case RedoOp:
                S.tbRedoClick();
                return true;
            case JumpOp:
                S.GoToHistoryPosition(T.A);
                return true;
            case RestoreOp:
                return S.RestoreRegion(*T.Bytes, "Restore Unsaved Changes");
            case OpenOp:
                return S.OpenImage(*T.Bytes, T.A == 0 ? "a.smc" : "b.smc");
            case PasteOp:
                return S.PasteCharacter(T.Figure);
            default:
                S.MarkSaved("a.smc");
                return true;
        }
    }
    bool Dragging() const { return S.Editor.DraggingVertex || S.Editor.DraggingEdge; }
};

class ShortWayTest : public ::testing::TestWithParam<TLayoutCase> {};

// Another image to open: another layout, header and filler.
std::vector<uint8_t> OtherImage(const TLayoutCase& Case) {
    const TLayoutCase other{"Other", !Case.Header, Case.Seed + 100, Case.Layout ? nullptr : Tight};
    return ImageFor(other);
}

TEST_P(ShortWayTest, LeavesTheBytesAndTheTableOfTheLongWay) {
    const std::vector<uint8_t> opened = ImageFor(GetParam());
    const std::vector<uint8_t> images[] = {opened, OtherImage(GetParam())};
    // Regions of states the image has been in since it was opened, for Restore.
    std::vector<std::vector<uint8_t>> regions;
    TDrivenSession shortWay(false), longWay(true);
    ASSERT_TRUE(shortWay.S.OpenImage(opened, "a.smc"));
    ASSERT_TRUE(longWay.S.OpenImage(opened, "a.smc"));

    std::mt19937 random(GetParam().Seed);
    auto pick = [&](int Low, int High) {
        return std::uniform_int_distribution<int>(Low, High)(random);
    };
    int accepted = 0, refused = 0, steps = 0, lengthChangesAfterJumps = 0, pastes = 0;
    int shapesAccepted = 0, shapesRefused = 0;
    bool jumped = false;
    for (int step = 0; step < 3000; ++step) {
        const TCharacter& c = shortWay.S.Current();
        const int vertices = static_cast<int>(c.Points.size());
        const int polygons = static_cast<int>(c.Polygons.size());
        TStep t;
        // History steps often, so long runs of Undo and Redo cross many kinds of edit.
        t.Op = pick(0, 36);
        if (t.Op > 34)
            t.Op = PasteOp;
        else if (t.Op > SaveOp)
            t.Op = UndoOp + (t.Op & 1);
        // The window takes none of these while the pointer holds a marker.
        if (t.Op >= JumpOp && shortWay.Dragging())
            t.Op = 0;
        if (t.Op == OpenOp && pick(0, 3) > 0)
            t.Op = JumpOp;  // opening drops the history, so less often
        t.A = t.Op == 0 ? pick(0, 25) : pick(-1, std::max(vertices, polygons));
        t.B = pick(-1, 6);
        t.C = pick(0, 255);
        t.D = pick(0, 255);
        t.Shift = pick(0, 2) == 0;
        t.Ctrl = pick(0, 2) == 0;
        if (t.Op == 7 || t.Op == 10 || t.Op == 11 || t.Op == 12 || t.Op == 18)
            t.A = pick(-1, polygons);
        if (t.Op == 13 && !t.Shift && vertices > 0 && pick(0, 3) > 0) {
            // Near a vertex, where the lines and markers are.
            const TShortPoint v = c.Points[static_cast<size_t>(pick(0, vertices - 1))];
            t.C = v.X + 128 + pick(-2, 2);
            t.D = v.Y + 128 + pick(-2, 2);
        }
        if (t.Op == RotateOp)
            t.A = pick(0, 3) == 0 ? 90 * pick(-3, 3) : pick(-359, 359);
        if (t.Op == ScaleOp) {
            // Shrinking mostly, so that growing has room and not every scale is refused.
            t.A = pick(1, 3) == 1 ? pick(100, 1000) : pick(1, 100);
            t.B = pick(0, 2) == 0 ? t.A : pick(1, 130);
        }
        if (t.Op == JumpOp)
            t.A = pick(-1, static_cast<int>(shortWay.S.History().Entries().size()) + 1);
        if (t.Op == RestoreOp) {
            if (regions.empty())
                t.Op = UndoOp;
            else
                t.Bytes = &regions[static_cast<size_t>(pick(0, int(regions.size()) - 1))];
        }
        if (t.Op == OpenOp) {
            t.A = pick(0, 1);
            t.Bytes = &images[t.A];
            regions.clear();
        }
        if (t.Op == PasteOp)
            t.Figure = pick(0, 3) == 0 ? RandomFigure(pick)
                                       : shortWay.S.Characters()[static_cast<size_t>(pick(0, 25))];

        const TCharacters tableBefore = shortWay.S.Characters();
        const int32_t sizeBefore = shortWay.S.Current().Size();
        const bool a = shortWay.Apply(t);
        const bool b = longWay.Apply(t);
        const std::string where = "step " + std::to_string(step) + ", op " + std::to_string(t.Op);
        ASSERT_EQ(a, b) << where;
        ASSERT_EQ(shortWay.Bench.Image(), longWay.Bench.Image()) << where;
        ASSERT_EQ(Describe(shortWay.S.Characters()), Describe(longWay.S.Characters())) << where;
        ASSERT_EQ(shortWay.S.Markers(), longWay.S.Markers()) << where;
        ASSERT_EQ(shortWay.Bench.View.Log, longWay.Bench.View.Log) << where;
        ASSERT_EQ(shortWay.S.Rom().UndoIndex(), longWay.S.Rom().UndoIndex()) << where;
        ASSERT_EQ(shortWay.Bench.HistoryCount(), longWay.Bench.HistoryCount()) << where;
        ASSERT_EQ(shortWay.S.History().Entries(), longWay.S.History().Entries()) << where;
        ASSERT_EQ(shortWay.S.History().SavedPosition(), longWay.S.History().SavedPosition())
            << where;
        ASSERT_EQ(shortWay.S.IsModified(), longWay.S.IsModified()) << where;
        ASSERT_EQ(shortWay.S.StaleLayoutsFound(), 0) << where;
        ASSERT_EQ(longWay.S.StaleLayoutsFound(), 0) << where;
        if (!shortWay.Dragging()) {
            // Names are not in the image: a history step keeps the ones the table had.
            const bool historyStep = t.Op >= UndoOp && t.Op <= SaveOp;
            TCharacters read = historyStep ? tableBefore : shortWay.S.Characters();
            ReadCharacters(shortWay.S.Rom(), shortWay.S.HasCopierHeader(), read);
            ASSERT_EQ(Describe(shortWay.S.Characters()), Describe(read)) << where;
            regions.push_back(shortWay.S.CurrentRegion());
        }
        steps += t.Op >= UndoOp && t.Op <= RestoreOp;
        jumped = (jumped || t.Op == JumpOp || t.Op == RestoreOp) && t.Op != OpenOp;
        lengthChangesAfterJumps +=
            jumped && a && shortWay.S.Current().Size() != sizeBefore && IsEdit(t.Op);
        pastes += a && t.Op == PasteOp;
        if (t.Op == SaveOp) {
            ASSERT_FALSE(shortWay.S.IsModified()) << where;
        }
        accepted += a && IsEdit(t.Op);
        shapesAccepted += a && (t.Op == RotateOp || t.Op == ScaleOp);
        shapesRefused += !a && (t.Op == RotateOp || t.Op == ScaleOp);
        refused += !a;
        shortWay.Bench.View.Clear();
        longWay.Bench.View.Clear();
    }
    EXPECT_GT(accepted, 300);
    EXPECT_GT(refused, 0);
    EXPECT_GT(steps, 400);
    // Rotate and Scale both ways: moving every vertex, and refused at the edge.
    EXPECT_GT(shapesAccepted, 20);
    EXPECT_GT(shapesRefused, 5);
    // Edits that changed a record's length after a jump or a restore, the case a stale layout
    // breaks.
    EXPECT_GT(lengthChangesAfterJumps, 20);
    EXPECT_GT(pastes, 20);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ShortWayTest,
                         ::testing::Values(TLayoutCase{"Sample", false, 11, nullptr},
                                           TLayoutCase{"SampleHeader", true, 12, nullptr},
                                           TLayoutCase{"Tight", false, 13, Tight},
                                           TLayoutCase{"TightHeader", true, 14, Tight},
                                           TLayoutCase{"Reversed", false, 15, Reversed},
                                           TLayoutCase{"Overlapping", false, 16, Overlapping},
                                           TLayoutCase{"Shared", true, 17, Shared}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
