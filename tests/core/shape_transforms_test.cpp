// Rotate and Scale: every vertex turned or scaled about the origin, against places worked out by
// hand; a vertex that would leave the coordinate range refuses the whole command.

#include <gtest/gtest.h>

#include <optional>

#include "case_names.h"
#include "session_test_support.h"

namespace {

// One vertex and the place worked out for it. `After` is a `TVertexPlace` and not a `TShortPoint`
// because it must also hold places outside the 8-bit range, such as (128, 128), which the refusal
// cases expect. `B` is unused for rotations.
struct TPlaceCase {
    const char* Name;
    bool IsRotate;
    int A, B;  // degrees; or the X and Y percentages
    TShortPoint Before;
    TVertexPlace After;
    // A second answer where the exact value is a .5 tie of a rotation: floating point may round
    // either way there.
    std::optional<TVertexPlace> OrAfter = std::nullopt;
};

// Without this overload GoogleTest would print the raw bytes of the case on a failure.
void PrintTo(const TPlaceCase& c, std::ostream* os) {
    *os << c.Name;
}

// Tells from the expected place whether a case should be refused, so the table needs no separate
// flag. Both ends count as inside: -128 and 127 fit, 128 does not.
bool Fits(TVertexPlace P) {
    return P.X >= -128 && P.X <= 127 && P.Y >= -128 && P.Y <= 127;
}

// Vertex 2 is the case's; vertices 0 and 1 sit at the origin, where every case leaves them.
TCharacter WithVertex(TShortPoint V) {
    // Turning or scaling leaves the origin where it is, so vertex 2 is the only one that can move
    // or be refused, and the refusal message must name it.
    return CharacterFromCornerBytes({{0, 0}, {0, 0}, V}, {{0, 2, 4}}, 0x21);
}

bool Apply(TCharacterDocument& S, const TPlaceCase& c) {
    return c.IsRotate ? S.Rotate(c.A) : S.Scale(c.A, c.B);
}

class ShapeTransformTest : public ::testing::TestWithParam<TPlaceCase> {};

// Checks the arithmetic alone, with no document involved. Places outside the range are compared
// too, since these functions return them as they are and the refusal is made by the command.
TEST_P(ShapeTransformTest, MovesTheVertexWhereWorkedOutByHand) {
    const TPlaceCase& c = GetParam();
    const TVertexPlace got =
        c.IsRotate ? RotatedVertex(c.Before, c.A) : ScaledVertex(c.Before, c.A, c.B);
    // For example, (0, 3) turned by 30 degrees has x = -3 * 0.5 = -1.5, which may come out as -2
    // or -1; its y of about 2.6 gives 3 in both answers.
    if (c.OrAfter)
        EXPECT_TRUE(got == c.After || got == *c.OrAfter) << got.X << ", " << got.Y;
    else
        EXPECT_EQ(got, c.After) << got.X << ", " << got.Y;
}

// Runs the same cases through the document. The changed character sits between two others, so a
// write that strays to either side is caught.
TEST_P(ShapeTransformTest, IsOneEditOrARefusalThatRecordsNothing) {
    const TPlaceCase& c = GetParam();
    const TCharacters table = LayOut({Triangle(), WithVertex(c.Before), Triangle()}, false);
    TSessionBench b;
    b.Open(table);
    b.Document.SetCurrentCharacter(1);
    // Forgets what switching the character logged, so the log below belongs to the command alone.
    b.View.Clear();
    const auto image = b.Image();
    const int32_t size = b.Document.Current().Size();

    const bool done = Apply(b.Document, c);

    // A refusal must leave no trace: one message, the same image bytes, no undo step, no history
    // entry, and the vertex still at its old place.
    if (!Fits(c.After)) {
        EXPECT_FALSE(done);
        // An ASSERT, because the next check reads the first message and would index an empty list.
        ASSERT_EQ(b.View.Messages.size(), 1u);
        EXPECT_EQ(b.View.Messages[0], "Vertex 2 would move to (" + std::to_string(c.After.X) +
                                          ", " + std::to_string(c.After.Y) +
                                          "), outside -128 to 127.");
        EXPECT_EQ(b.Image(), image);
        EXPECT_EQ(b.HistoryCount(), 0);
        EXPECT_TRUE(b.Document.History().Entries().empty());
        EXPECT_EQ(b.Document.Current().Points[2], c.Before);
        return;
    }
    EXPECT_TRUE(done);
    EXPECT_TRUE(b.View.Messages.empty());
    const TShortPoint now = b.Document.Current().Points[2];
    // Widened to `TVertexPlace` so that it compares with the expected places. A tie may have gone
    // either way, so the marker check below starts from the vertex actually stored and not from
    // `After`.
    const TVertexPlace at{now.X, now.Y};
    EXPECT_TRUE(at == c.After || (c.OrAfter && at == *c.OrAfter)) << at.X << ", " << at.Y;
    EXPECT_EQ(b.Interaction.Markers()[2], (TPoint32{now.X + 128, now.Y + 128}));
    EXPECT_EQ(b.Document.Current().Size(), size);
    for (size_t i = 0; i < CharacterCount; ++i)
        EXPECT_EQ(b.Document.Characters()[i].Address, table[i].Address);
    // The other characters keep their vertices.
    EXPECT_EQ(b.Document.Characters()[0].Points, table[0].Points);
    EXPECT_EQ(b.Document.Characters()[2].Points, table[2].Points);
    EXPECT_EQ(b.HistoryCount(), 1);
    EXPECT_EQ(b.View.Log, (std::vector<std::string>{"draw 1:written"}));
    EXPECT_TRUE(b.ImageReadsAsTable());
    // Only vertex 2's two bytes can differ.
    const int32_t vertexAt = table[1].Address + 1 + 2 * 2;
    // A record holds one byte before its vertices and then two bytes for each, so vertex 2 sits at
    // offsets 5 and 6. The image has no copier header, so the address is used directly as an
    // index. Either of the two bytes may also stay equal, as in a turn by 0.
    for (size_t i = 0; i < image.size(); ++i) {
        if (static_cast<int32_t>(i) != vertexAt && static_cast<int32_t>(i) != vertexAt + 1) {
            ASSERT_EQ(b.Image()[i], image[i]) << "byte " << i;
        }
    }

    // One undo is enough to restore every byte, because the whole command was one step.
    b.Document.Undo();
    EXPECT_EQ(b.Image(), image);
}

// Rotations: y grows downward, so a positive angle turns clockwise on the view.
// Scalings: halves go away from zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeTransformTest,
    ::testing::Values(
        TPlaceCase{"Rotate 90 right to down", true, 90, 0, {10, 0}, {0, 10}},
        TPlaceCase{"Rotate 180 right to left", true, 180, 0, {10, 0}, {-10, 0}},
        TPlaceCase{"Rotate 270 right to up", true, 270, 0, {10, 0}, {0, -10}},
        TPlaceCase{"Rotate -90 right to up", true, -90, 0, {10, 0}, {0, -10}},
        TPlaceCase{"Rotate 90 off the axes", true, 90, 0, {3, -7}, {7, 3}},
        TPlaceCase{"Rotate 180 off the axes", true, 180, 0, {3, -7}, {-3, 7}},
        TPlaceCase{"Rotate 270 off the axes", true, 270, 0, {3, -7}, {-7, -3}},
        TPlaceCase{"Rotate -270 off the axes", true, -270, 0, {3, -7}, {7, 3}},
        TPlaceCase{"Rotate 0 at the corner", true, 0, 0, {127, -128}, {127, -128}},
        TPlaceCase{"Rotate 90 the lowest x", true, 90, 0, {-128, 5}, {-5, -128}},
        TPlaceCase{"Rotate 30", true, 30, 0, {10, 0}, {9, 5}},
        TPlaceCase{"Rotate 30 tie", true, 30, 0, {0, 3}, {-2, 3}, TVertexPlace{-1, 3}},
        TPlaceCase{"Rotate 45", true, 45, 0, {20, 10}, {7, 21}},
        TPlaceCase{"Rotate 45 far", true, 45, 0, {100, 0}, {71, 71}},
        TPlaceCase{"Rotate -30", true, -30, 0, {-50, 40}, {-23, 60}},
        TPlaceCase{"Rotate 359", true, 359, 0, {100, 0}, {100, -2}},
        TPlaceCase{"Rotate -359", true, -359, 0, {100, 0}, {100, 2}},
        TPlaceCase{"Rotate 180 refused at the corner", true, 180, 0, {-128, -128}, {128, 128}},
        TPlaceCase{"Rotate 90 refused at the edge", true, 90, 0, {0, -128}, {128, 0}},
        TPlaceCase{"Rotate 45 refused", true, 45, 0, {127, 127}, {0, 180}},
        TPlaceCase{"Scale 150 x 150", false, 150, 150, {10, -10}, {15, -15}},
        TPlaceCase{"Scale 50 halves away from zero", false, 50, 50, {3, -3}, {2, -2}},
        TPlaceCase{"Scale 10 halves away from zero", false, 10, 10, {5, -5}, {1, -1}},
        TPlaceCase{"Scale 49 under the half", false, 49, 49, {1, -1}, {0, 0}},
        TPlaceCase{"Scale 50 x 150 halves", false, 50, 150, {1, -1}, {1, -2}},
        TPlaceCase{"Scale 100 x 100 at the corner", false, 100, 100, {127, -128}, {127, -128}},
        TPlaceCase{"Scale 1 x 1", false, 1, 1, {-128, 127}, {-1, 1}},
        TPlaceCase{"Scale 150 to the lowest x", false, 150, 100, {-85, 0}, {-128, 0}},
        TPlaceCase{"Scale 1000 x 1", false, 1000, 1, {10, 20}, {100, 0}},
        TPlaceCase{"Scale 150 x 200 refused at the half", false, 150, 200, {85, -60}, {128, -120}},
        TPlaceCase{"Scale 1000 refused", false, 1000, 1000, {13, -13}, {130, -130}},
        TPlaceCase{"Scale 101 to the lowest y", false, 100, 101, {0, -127}, {0, -128}},
        TPlaceCase{"Scale 101 refused at the highest y", false, 100, 101, {0, 127}, {0, 128}},
        TPlaceCase{"Scale 100 x 102 refused", false, 100, 102, {0, 127}, {0, 130}}),
    TPrintedName());

// At 200 percent the x values become 0, 140, 200 and -180. Three vertices would leave the range,
// and the message names the lowest index among them, vertex 1. Vertex 0 stays at the origin and
// must not be named.
TEST(ShapeTransforms, TheRefusalNamesTheFirstVertexThatWouldLeave) {
    TSessionBench b;
    b.Open(LayOut({CharacterFromCornerBytes({{0, 0}, {70, 0}, {100, 0}, {-90, 0}}, {{0, 2, 4, 6}})},
                  false));
    const auto image = b.Image();
    EXPECT_FALSE(b.Document.Scale(200, 100));
    EXPECT_EQ(b.View.Messages,
              (std::vector<std::string>{"Vertex 1 would move to (140, 0), outside -128 to 127."}));
    EXPECT_EQ(b.Image(), image);
    EXPECT_EQ(b.HistoryCount(), 0);
}

// A turn by 90 maps (x, y) to (-y, x), so (-10, -10) becomes (10, -10). Scaling then works on the
// turned vertices: 50 and 200 percent make that (5, -20), with its marker at (133, 108). Markers
// follow their vertices after both commands.
TEST(ShapeTransforms, EveryVertexAndMarkerMoves) {
    TSessionBench b;
    b.Open(LayOut({SquareWithSpare()}, false));
    EXPECT_TRUE(b.Document.Rotate(90));
    EXPECT_EQ(b.Document.Current().Points,
              (std::vector<TShortPoint>{{10, -10}, {10, 10}, {-10, 10}, {-10, -10}, {0, 0}}));
    EXPECT_EQ(b.Interaction.Markers(),
              (std::vector<TPoint32>{{138, 118}, {138, 138}, {118, 138}, {118, 118}, {128, 128}}));
    EXPECT_TRUE(b.Document.Scale(50, 200));
    EXPECT_EQ(b.Document.Current().Points,
              (std::vector<TShortPoint>{{5, -20}, {5, 20}, {-5, 20}, {-5, -20}, {0, 0}}));
    EXPECT_EQ(b.Interaction.Markers()[0], (TPoint32{133, 108}));
    EXPECT_EQ(b.HistoryCount(), 2);
}

// A turn by 0 and a scale of 100 percent count as done, not as skipped: the bytes stay equal, yet
// each adds an undo step and a history entry.
TEST(ShapeTransforms, ACommandThatMovesNothingIsStillOneEntry) {
    TSessionBench b;
    b.Open(LayOut({SquareWithSpare()}, false));
    const auto image = b.Image();
    EXPECT_TRUE(b.Document.Rotate(0));
    EXPECT_TRUE(b.Document.Scale(100, 100));
    EXPECT_EQ(b.Image(), image);
    EXPECT_EQ(b.HistoryCount(), 2);
    EXPECT_EQ(b.Document.History().Entries().size(), 2u);
}

// Quarter turns are exact, with no rounding to build up, and the square's coordinates of 10 and
// -10 never leave the range, so four of them end on the first bytes. The image has a copier header
// and the second character is turned, so the write-back is also tried at a shifted offset.
TEST(ShapeTransforms, FourQuarterTurnsGiveBackTheImage) {
    TSessionBench b;
    b.Open(LayOut({Triangle(), SquareWithSpare()}, true));
    b.Document.SetCurrentCharacter(1);
    const auto image = b.Image();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(b.Document.Rotate(-90));
    EXPECT_EQ(b.Image(), image);
    EXPECT_EQ(b.HistoryCount(), 4);
}

// No image has been opened. The commands must return true, as they do when there is nothing to
// refuse, and must neither redraw nor touch the history.
TEST(ShapeTransforms, DoNothingWithoutAnImage) {
    TSessionBench b;
    EXPECT_TRUE(b.Document.Rotate(30));
    EXPECT_TRUE(b.Document.Scale(150, 150));
    EXPECT_TRUE(b.View.Log.empty());
    EXPECT_EQ(b.HistoryCount(), 0);
}

}  // namespace
