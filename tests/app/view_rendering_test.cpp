// Drawing of the character view: pens, colours, order, odd polygons, the grid picture and how
// the view composes the two.

#include <QTemporaryDir>
#include <QtTest>
#include <set>

#include "app/character_view.h"
#include "app_test_support.h"
#include "model/character_document.h"
#include "model/character_drawing.h"
#include "model/polygon_tables.h"
#include "model/view_interaction.h"
#include "raster/grid_picture.h"
#include "render/view_picture.h"

namespace {
// Checks the drawing pixel by pixel. Most tests build a small character by hand, draw it into a
// fresh picture through Render and compare single pixels, or runs counted along a row or column,
// with PolygonColors. The grid tests read GridImage alone, and the last test opens a window on a
// written image to see how layer and grid combine on screen. Expected positions follow one rule: a
// vertex coordinate V lies at pixel 128 + V. The tests share no state, so their order does not
// matter.
constexpr QRgb White = 0xFFFFFFFFu;

// The core's character layer of Character.
QImage Render(const TCharacter& Character) {
    // The new picture needs no clearing here because DrawCharacterLayer starts from white itself,
    // which redrawStartsFromWhite checks.
    TPicture layer(ViewSize, ViewSize);
    DrawCharacterLayer(layer, Character);
    return ImageOfPicture(layer);
}

// Rows of column X, from Top to Bottom, that have Colour.
int CountInColumn(const QImage& Image, int X, int Top, int Bottom, QRgb Colour) {
    // Both ends count, so 118 to 138 covers 21 rows. The range must lie inside the image, as
    // QImage::pixel needs a valid position.
    int count = 0;
    for (int y = Top; y <= Bottom; ++y)
        count += Image.pixel(X, y) == Colour ? 1 : 0;
    return count;
}

// The same count along a row: columns Left to Right, both included, and again within the image.
int CountInRow(const QImage& Image, int Y, int Left, int Right, QRgb Colour) {
    int count = 0;
    for (int x = Left; x <= Right; ++x)
        count += Image.pixel(x, Y) == Colour ? 1 : 0;
    return count;
}

// Stops at the first pixel of another colour. The comparison covers alpha too, so a transparent
// white would not pass.
bool AllWhite(const QImage& Image) {
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            if (Image.pixel(x, y) != White)
                return false;
    return true;
}

// A long horizontal edge at Y = 0 (row 128) and two others far below it.
TCharacter Triangle(uint8_t FirstEdgeParameter) {
    // The corners fall on pixels (48, 128), (208, 128) and (128, 228). Only edge 0 takes the
    // parameter; the two slanted edges stay at 0.
    return MakeCharacter({{-80, 0}, {80, 0}, {0, 100}},
                         {MakePolygon({0, 1, 2}, {FirstEdgeParameter, 0, 0})});
}

// Bounds in view pixels, with all four sides belonging to the box: Left 6 and Right 14 make nine
// columns.
struct TLabelBox {
    int Left, Right, Top, Bottom;
};
// Four boxes lie near the ends of the axes and the last just below and right of their crossing at
// (127, 127). Each is six rows high, for example 118 to 123.
const TLabelBox LabelBoxes[] = {{6, 14, 118, 123},
                                {247, 251, 118, 123},
                                {133, 142, 8, 13},
                                {132, 138, 243, 248},
                                {129, 131, 130, 135}};
}  // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data only fills the table
// for its namesake, which then runs once per row.
class TViewRenderingTest : public QObject {
    Q_OBJECT

private slots:
    void edgeWidthFollowsTheVolumeFlag_data() {
        // The volume flag sits above the low four bits: 0x21 >> 4 is 2. Flag 0 gives two rows and
        // flags 1 to 3 give six, while 0x07 shows that the low bits leave the width alone.
        QTest::addColumn<int>("parameter");
        QTest::addColumn<int>("rows");
        QTest::newRow("flag 0") << 0x00 << 2;
        QTest::newRow("flag 0, colour 7") << 0x07 << 2;
        QTest::newRow("flag 1") << 0x10 << 6;
        QTest::newRow("flag 2, a new polygon's 0x21") << 0x21 << 6;
        QTest::newRow("flag 3") << 0x30 << 6;
    }

    void edgeWidthFollowsTheVolumeFlag() {
        QFETCH(int, parameter);
        QFETCH(int, rows);
        // The counted rows end above the slanted edges. At column 60 the edge between corners 2
        // and 0 passes row 128 + 12 * 100 / 80 = 143, below the last counted row 138.
        const QImage layer = Render(Triangle(static_cast<uint8_t>(parameter)));
        // Well inside the edge, away from the other two.
        for (int x : {60, 100, 128, 190})
            QCOMPARE(CountInColumn(layer, x, 118, 138, PolygonColors[0]), rows);
        // The band is centred on the vertices' row.
        QCOMPARE(layer.pixel(100, 128), PolygonColors[0]);
        // For the thin pen, a count of two together with these two pixels fixes the band at
        // exactly rows 127 and 128.
        QCOMPARE(layer.pixel(100, 127), PolygonColors[0]);
    }

    void verticalEdgesHaveTheSameWidths() {
        const TCharacter c = MakeCharacter({{0, -90}, {0, 90}, {90, 0}},
                                           {MakePolygon({0, 1, 2}, {0x10, 0x00, 0x00})});
        const QImage layer = Render(c);
        // Row 100 meets the upright edge at column 128 and the slanted edge from corner 2 to
        // corner 0 at column 190, well outside the counted 110 to 146.
        QCOMPARE(CountInRow(layer, 100, 110, 146, PolygonColors[0]), 6);
        const TCharacter thin =
            MakeCharacter({{0, -90}, {0, 90}, {90, 0}}, {MakePolygon({0, 1, 2})});
        QCOMPARE(CountInRow(Render(thin), 100, 110, 146, PolygonColors[0]), 2);
    }

    // Guards against smoothed lines. A press finds its polygon by the colour in the layer, so a
    // blended pixel at the rim of a slanted line would match no polygon.
    void everyPixelIsWhiteOrAPolygonColour() {
        const TCharacter c = MakeCharacter(
            {{-100, -90}, {97, -31}, {13, 111}, {-57, 40}, {77, 77}, {-3, -120}},
            {MakePolygon({0, 1, 2, 3}, {0x10, 0, 0x21, 0}), MakePolygon({4, 5, 0}, {0, 0x30, 0}),
             MakePolygon({1, 3, 5}, {0x11, 0x12, 0x13})});
        const QImage layer = Render(c);
        const std::set<QRgb> allowed = {White, PolygonColors[0], PolygonColors[1],
                                        PolygonColors[2]};
        int coloured = 0;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                QVERIFY2(allowed.count(layer.pixel(x, y)) == 1,
                         qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
                coloured += layer.pixel(x, y) != White ? 1 : 0;
            }
        // A blank layer would pass the loop above, so a minimum of drawn pixels is required as
        // well.
        QVERIFY(coloured > 1000);
    }

    void polygonColourIsIndexModNine() {
        // Eleven short horizontal bars, one polygon each, twenty pixels apart.
        std::vector<TShortPoint> points;
        std::vector<TPolygon> polygons;
        for (int i = 0; i < 11; ++i) {
            // The bars run from Y = -100 to 100, which still fits int8_t at i = 10.
            const auto y = static_cast<int8_t>(-100 + 20 * i);
            points.push_back({-20, y});
            points.push_back({20, y});
            // Two corners are enough for a visible bar, so each polygon owns vertices 2 * i and 2
            // * i + 1 and shares none.
            polygons.push_back(MakePolygon({2 * i, 2 * i + 1}));
        }
        const TCharacter c = MakeCharacter(points, polygons);
        const QImage layer = Render(c);
        for (int i = 0; i < 11; ++i) {
            const int row = 128 - 100 + 20 * i;
            QCOMPARE(layer.pixel(128, row), PolygonColors[static_cast<size_t>(i % 9)]);
        }
        // Polygon 9 is drawn in the colour of polygon 0, never in PolygonColors[9].
        QCOMPARE(layer.pixel(128, 128 - 100 + 180), PolygonColors[0]);
        // The table does have an entry 9, so taking the index without the modulo would give a
        // valid but wrong colour. The scan rules it out over the whole layer.
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                QVERIFY(layer.pixel(x, y) != PolygonColors[9]);
    }

    void laterPolygonLiesOnTop() {
        // A wide horizontal edge of polygon 0 crossed by a thin vertical edge of polygon 1, and
        // polygon 2's wide edge over polygon 1's thin one.
        const TCharacter c =
            MakeCharacter({{-60, 0}, {60, 0}, {0, 60}, {10, -60}, {10, 60}, {-60, 20}, {60, 20}},
                          {MakePolygon({0, 1}, {0x10, 0x10}), MakePolygon({3, 4}),
                           MakePolygon({5, 6}, {0x10, 0x10})});
        // A polygon of two corners has two edges over one segment, there and back, which is why
        // the wide ones carry 0x10 twice. Vertex 2 is used by no polygon.
        const QImage layer = Render(c);
        QCOMPARE(layer.pixel(138, 128), PolygonColors[1]);
        QCOMPARE(layer.pixel(138, 126), PolygonColors[1]);
        // Shows that row 126 belongs to the wide band beside the crossing, so polygon 1's colour
        // at (138, 126) really lies over it.
        QCOMPARE(layer.pixel(120, 126), PolygonColors[0]);
        QCOMPARE(layer.pixel(138, 148), PolygonColors[2]);
        // Away from both wide edges polygon 1 shows its own colour, so the pixel at row 148 was
        // covered and not merely left undrawn.
        QCOMPARE(layer.pixel(138, 100), PolygonColors[1]);
    }

    void drawnFromTheVertexPositions() {
        // Vertex (-128, -128) is pixel (0, 0) and (127, 127) is pixel (255, 255).
        const TCharacter c =
            MakeCharacter({{-128, -128}, {127, 127}, {-128, 127}}, {MakePolygon({0, 2, 1})});
        // Adding 128 maps the whole int8_t range onto columns and rows 0 to 255, so these corners
        // are the extreme positions a vertex can have.
        const QImage layer = Render(c);
        QCOMPARE(layer.pixel(0, 10), PolygonColors[0]);     // the left column, edge 0
        QCOMPARE(layer.pixel(100, 255), PolygonColors[0]);  // the bottom row, edge 1
        QCOMPARE(layer.pixel(100, 100), PolygonColors[0]);  // the diagonal, edge 2
        QCOMPARE(layer.pixel(200, 100), White);
    }

    void oddPolygonsDrawSafely() {
        // Polygon 0 has no corner and polygon 1 only one, so neither has a segment to draw, even
        // with polygon 1's wide pen.
        TCharacter c = MakeCharacter({{-50, -50}, {50, -50}, {50, 50}},
                                     {MakePolygon({}), MakePolygon({1}, {0x10}),
                                      MakePolygon({0, 1}, {0x10, 0x00}), MakePolygon({1, 0, 2})});
        // Polygon 3's middle corner names vertex 100, which does not exist.
        c.Polygons[3].Points[1] = 200;
        // Corner bytes hold twice the vertex index, so 200 >> 1 = 100. Both edges that touch this
        // corner must be skipped, while the closing edge remains.
        const QImage layer = Render(c);
        // The two-corner polygon draws its segment with both pens: six rows of polygon 2.
        QCOMPARE(CountInColumn(layer, 128, 60, 100, PolygonColors[2]), 6);
        // Polygon 3 keeps only its edge from corner 2 to corner 0, the vertical at X = 50.
        QCOMPARE(layer.pixel(178, 128), PolygonColors[3]);
        // Had corner 1 still named vertex 0, the diagonal from (78, 78) to (178, 178) would cross
        // this pixel.
        QCOMPARE(layer.pixel(128, 128), White);
        // An odd byte names vertex byte >> 1: 3 >> 1 = 1.
        TCharacter odd = MakeCharacter({{-50, 0}, {50, 0}}, {MakePolygon({0, 1})});
        odd.Polygons[0].Points[1] = 3;
        QCOMPARE(Render(odd).pixel(128, 128), PolygonColors[0]);
    }

    void manyPolygonsAndEmptyCharacters() {
        std::vector<TPolygon> polygons;
        // Polygon i draws side i % 4 of the square. The right side, from vertex 1 to vertex 2,
        // comes last at i = 37, and 37 % 9 gives colour 1.
        for (int i = 0; i < 40; ++i)
            polygons.push_back(MakePolygon({i % 4, (i + 1) % 4}));
        const TCharacter many =
            MakeCharacter({{-90, -90}, {90, -90}, {90, 90}, {-90, 90}}, polygons);
        const QImage layer = Render(many);
        // The right edge is drawn last by polygon 37.
        QCOMPARE(layer.pixel(218, 128), PolygonColors[37 % 9]);
        QVERIFY(AllWhite(Render(MakeCharacter({}, {}))));
        // A vertex that no polygon uses leaves no mark in the layer.
        QVERIFY(AllWhite(Render(MakeCharacter({{1, 1}}, {}))));
        // Counts larger than the arrays behind them draw what exists.
        TCharacter broken = MakeCharacter({{-50, 0}, {50, 0}}, {MakePolygon({0, 1})});
        broken.PolygonsCount = 9;
        // The two corners that exist must still give their edge; dropping the whole polygon
        // because of its count would leave the pixel white.
        broken.Polygons[0].PointsCount = 7;
        QCOMPARE(Render(broken).pixel(128, 128), PolygonColors[0]);
    }

    void redrawStartsFromWhite() {
        // One picture is drawn twice on purpose. Render makes a new one for each call and could
        // not show remains of an earlier drawing.
        TPicture layer(ViewSize, ViewSize);
        DrawCharacterLayer(layer, Triangle(0x10));
        DrawCharacterLayer(layer, MakeCharacter({}, {}));
        QVERIFY(AllWhite(ImageOfPicture(layer)));
    }

    void gridPicturePixels_data() {
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<QRgb>("colour");
        // The axis rows are compared with this colour too, so axes and frame have to look alike.
        const QRgb black = GridPicture::Frame;
        const QRgb grid = GridPicture::GridLine;
        QTest::newRow("frame top-left") << QPoint(0, 0) << black;
        QTest::newRow("frame bottom-right") << QPoint(255, 255) << black;
        QTest::newRow("frame over the axis end") << QPoint(127, 0) << black;
        QTest::newRow("frame over the grid end") << QPoint(0, 64) << black;
        QTest::newRow("frame right") << QPoint(255, 30) << black;
        QTest::newRow("horizontal axis") << QPoint(40, 127) << black;
        QTest::newRow("vertical axis") << QPoint(127, 40) << black;
        QTest::newRow("axis crossing") << QPoint(127, 127) << black;
        QTest::newRow("axis start") << QPoint(1, 127) << black;
        QTest::newRow("axis end") << QPoint(127, 254) << black;
        // The axes are one pixel wide at 127, whereas a thin edge at coordinate 0 covers both 127
        // and 128.
        QTest::newRow("not row 128") << QPoint(40, 128) << GridPicture::Ground;
        QTest::newRow("not column 128") << QPoint(128, 40) << GridPicture::Ground;
        QTest::newRow("grid row 64") << QPoint(30, 64) << grid;
        QTest::newRow("grid row 192") << QPoint(30, 192) << grid;
        QTest::newRow("grid column 64") << QPoint(64, 30) << grid;
        QTest::newRow("grid column 192") << QPoint(192, 250) << grid;
        // The rows fix which line wins where two meet: grid lines cover the axes, as at (127, 64),
        // and the frame covers both, as at (0, 64).
        QTest::newRow("grid over the vertical axis") << QPoint(127, 64) << grid;
        QTest::newRow("grid over the horizontal axis") << QPoint(192, 127) << grid;
        QTest::newRow("grid crossing") << QPoint(64, 192) << grid;
        QTest::newRow("grid start") << QPoint(1, 64) << grid;
        QTest::newRow("ground") << QPoint(100, 100) << GridPicture::Ground;
        QTest::newRow("ground by the origin") << QPoint(128, 128) << GridPicture::Ground;
    }

    void gridPicturePixels() {
        QFETCH(QPoint, pixel);
        QFETCH(QRgb, colour);
        const QImage picture = GridImage();
        QCOMPARE(picture.size(), QSize(256, 256));
        QCOMPARE(picture.pixel(pixel), colour);
    }

    void gridLabelsFillTheirBoxes() {
        const QImage picture = GridImage();
        QCOMPARE(GridPicture::Label, qRgb(108, 108, 144));
        QCOMPARE(GridPicture::GridLine, qRgb(180, 180, 216));
        // Each label's pixels span exactly its box.
        for (const TLabelBox& box : LabelBoxes) {
            // The limits start reversed, so a label that is missing altogether leaves left at 256
            // and right at -1 and fails the comparison.
            int left = 256, right = -1, top = 256, bottom = -1;
            // The margin of three pixels catches a label that spills over its box. It stays inside
            // the picture even for the box ending at column 251, where the search stops at 254.
            for (int y = box.Top - 3; y <= box.Bottom + 3; ++y)
                for (int x = box.Left - 3; x <= box.Right + 3; ++x)
                    if (picture.pixel(x, y) == GridPicture::Label) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
            // A QRect made from two points includes both, so equality needs all four sides to
            // match.
            QCOMPARE(QRect(QPoint(left, top), QPoint(right, bottom)),
                     QRect(QPoint(box.Left, box.Top), QPoint(box.Right, box.Bottom)));
        }
        // No label colour anywhere else, and only the listed colours at all.
        const std::set<QRgb> colours = {GridPicture::Ground, GridPicture::Frame,
                                        GridPicture::GridLine, GridPicture::Label};
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                const QRgb c = picture.pixel(x, y);
                QVERIFY(colours.count(c) == 1);
                if (c != GridPicture::Label)
                    continue;
                // Pixels beyond the margins searched above are covered here, since every pixel of
                // the label colour has to fall in one of the boxes.
                bool inBox = false;
                for (const TLabelBox& box : LabelBoxes)
                    inBox = inBox ||
                            (x >= box.Left && x <= box.Right && y >= box.Top && y <= box.Bottom);
                QVERIFY2(inBox, qPrintable(QStringLiteral("label pixel %1, %2").arg(x).arg(y)));
            }
    }

    void viewShowsTheGridWhereTheLayerIsWhite() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("view.smc"));
        // The character goes through a file and OpenFile, so this test covers the path from stored
        // image to screen that Render skips.
        QVERIFY(WriteBytes(path, ImageWith(MakeTable({Triangle(0x10)}))));
        TWindow window = ShowWindow();
        QVERIFY(window.Form->OpenFile(path));
        const TCharacterView& view = *img1(*window.Form);
        const QImage grid = GridImage();
        const TPicture& layer = window.Form->Interaction().ViewLayer();
        // Under a line: the line. Elsewhere: the grid, and the layer reads white there.
        QCOMPARE(view.Composed().pixel(100, 128), PolygonColors[0]);
        QCOMPARE(layer.At(100, 128), PolygonColors[0]);
        QCOMPARE(view.Composed().pixel(100, 127), PolygonColors[0]);
        QCOMPARE(view.Composed().pixel(127, 40), grid.pixel(127, 40));
        // The axis is as black as polygon 0 on screen, but the layer is white here. Picking from
        // the composed picture instead would take the axis for polygon 0.
        QCOMPARE(layer.At(127, 40), White);
        QCOMPARE(view.Composed().pixel(10, 120), grid.pixel(10, 120));
        // A press outside the view reads white: it picks nothing.
        window.Form->Interaction().Editor.SelectedPolygon = 3;
        // Column -1 and row 300 both lie outside 0 to 255. The selection was set to 3, which this
        // one-polygon character does not have, so a pick would change it.
        window.Form->Interaction().MouseDown(TPressTarget::View(), TMouseButton::Left, {}, -1, 300);
        QCOMPARE(window.Form->Interaction().Editor.SelectedPolygon, 3);
        // What is on screen is the composition.
        const QImage shown =
            img1(*window.Form)->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.pixel(100, 128), PolygonColors[0]);
        QCOMPARE(shown.pixel(64, 30), GridPicture::GridLine);
        QCOMPARE(shown.pixel(127, 30), GridPicture::Axis);
    }
};

// The window test needs an application object, which this macro creates before running the slots.
// The moc include follows because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TViewRenderingTest)
#include "view_rendering_test.moc"
