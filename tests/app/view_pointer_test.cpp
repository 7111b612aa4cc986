// Editing on the view with the pointer and the keyboard, through the window system's events:
// the left press and its drags of vertices and edges, Shift and Ctrl locks with their cursors,
// the arrow-key nudge, the release that records the edit, the coordinates in the status bar.

#include <QCursor>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "app/character_view.h"
#include "app/status_panels.h"
#include "app/tool_bar.h"
#include "app/vertex_marker.h"
#include "app_test_support.h"
#include "model/character_document.h"
#include "model/character_table.h"
#include "model/polygon_tables.h"
#include "pointer_test_support.h"
#include "raster/grid_picture.h"

namespace {
constexpr QRgb White = 0xFFFFFFFFu;
constexpr QRgb Black = PolygonColors[0];

// One black triangle, v0 (-60, -40), v1 (60, -40), v2 (0, 60): edge 0 runs along view row 88
// from column 68 to 188; v3 at X = 127 and v4 belong to no polygon.
TCharacter Triangle() {
    return MakeCharacter({{-60, -40}, {60, -40}, {0, 60}, {127, 20}, {-100, 100}},
                         {MakePolygon({0, 1, 2})});
}

// A pixel of Colour at Nominal or right beside it (where a pen of width 2 put it), or (-1, -1).
QPoint Find(const QImage& Layer, QPoint Nominal, QRgb Colour) {
    for (const QPoint d : {QPoint(0, 0), QPoint(0, -1), QPoint(0, 1), QPoint(-1, 0), QPoint(1, 0),
                           QPoint(-1, -1), QPoint(1, -1), QPoint(-1, 1), QPoint(1, 1)})
        if (Layer.valid(Nominal + d) && Layer.pixel(Nominal + d) == Colour)
            return Nominal + d;
    return {-1, -1};
}

bool SameState(const TEditorState& A, const TEditorState& B) {
    return A.SelectedVertex == B.SelectedVertex && A.SelectedPolygon == B.SelectedPolygon &&
           A.SelectedEdge == B.SelectedEdge && A.EdgeStartVertex == B.EdgeStartVertex &&
           A.EdgeEndVertex == B.EdgeEndVertex && A.LastMouseX == B.LastMouseX &&
           A.LastMouseY == B.LastMouseY && A.DraggingVertex == B.DraggingVertex &&
           A.DraggingEdge == B.DraggingEdge;
}

QPoint MarkerAt(TShortPoint V) {
    return TForm1::ViewOrigin + QPoint(128 + V.X, 128 + V.Y);
}

// The override cursor's shape, or -1 when none is set.
int OverrideShape() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor ? static_cast<int>(cursor->shape()) : -1;
}
}  // namespace

class TViewPointerTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir FDir;

    TWindow Open(const TCharacter& Character) {
        return OpenWindowWith(FDir.filePath(QStringLiteral("pointer.smc")), MakeTable({Character}));
    }

private slots:
    // The pick reads the core's layer, whose bytes the view shows: a press selects the polygon
    // whose colour is on screen under the pointer, lines crossing and wide lines included.
    void pressSelectsThePolygonWhoseColourIsShown() {
        // Polygon 0 (black, as the grid's axes are) far in a corner; red, green and blue
        // crossing, blue's first edge 6 pixels wide and drawn last.
        const TCharacter c =
            MakeCharacter({{-120, -120},
                           {-110, -120},
                           {-115, -110},
                           {-60, -40},
                           {60, -40},
                           {0, 60},
                           {-60, 40},
                           {60, 40},
                           {0, -60},
                           {-50, 0},
                           {50, 0},
                           {0, 30}},
                          {MakePolygon({0, 1, 2}), MakePolygon({3, 4, 5}), MakePolygon({6, 7, 8}),
                           MakePolygon({9, 10, 11}, {0x10, 0, 0})});
        TWindow window = Open(c);
        TForm1& form = *window.Form;
        TPointer pointer(&form);
        // No copy: the view shows the core's own bytes.
        QCOMPARE(img1(form)->Layer().constBits(),
                 reinterpret_cast<const uchar*>(form.Interaction().ViewLayer().Pixels()));
        const QImage shown = img1(form)->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), QSize(256, 256));
        const auto underMarker = [&](QPoint At) {
            for (const TShortPoint& v : c.Points)
                if (std::abs(At.x() - (128 + v.X)) <= 6 && std::abs(At.y() - (128 + v.Y)) <= 6)
                    return true;
            return false;
        };
        for (int polygon = 1; polygon <= 3; ++polygon) {
            const QRgb colour = PolygonColors[static_cast<size_t>(polygon)];
            int pressed = 0;
            for (int y = 0; y < 256 && pressed < 12; ++y)
                for (int x = (y * 7) % 11; x < 256 && pressed < 12; x += 11) {
                    const QPoint at(x, y);
                    if (shown.pixel(at) != colour || underMarker(at))
                        continue;
                    form.Interaction().Editor.SelectedPolygon = -1;
                    pointer.Press(img1(form), at);
                    QCOMPARE(form.Interaction().Editor.SelectedPolygon, polygon);
                    pointer.Release(img1(form), at);
                    ++pressed;
                }
            QCOMPARE(pressed, 12);
        }
        // Where the grid shows, no polygon is picked.
        form.Interaction().Editor.SelectedPolygon = 7;
        QCOMPARE(shown.pixel(200, 64), GridPicture::GridLine);
        pointer.Press(img1(form), QPoint(200, 64));
        QCOMPARE(form.Interaction().Editor.SelectedPolygon, 7);
        pointer.Release(img1(form), QPoint(200, 64));
    }

    void leftPressOnWhiteChangesNothing() {
        TWindow window = Open(Triangle());
        TForm1& form = *window.Form;
        TPointer pointer(&form);
        const QImage& layer = img1(form)->Layer();
        // White right beside edge 0: within 2 pixels of its line, so a right press there
        // would find the edge; a left press does not look.
        QPoint beside(-1, -1);
        for (const int y : {90, 86})
            if (layer.pixel(128, y) == White)
                beside = QPoint(128, y);
        QVERIFY(beside.x() >= 0);
        for (const QPoint at : {beside, QPoint(138, 120), QPoint(250, 10)}) {
            form.Interaction().Editor.LastMouseX = 7;
            form.Interaction().Editor.LastMouseY = 9;
            form.Interaction().Editor.SelectedPolygon = 3;
            form.Interaction().Editor.SelectedEdge = 2;
            const TEditorState before = form.Interaction().Editor;
            const std::vector<uint8_t> image = form.Core().Rom().Bytes();
            const int history = form.Core().Rom().UndoIndex();
            pointer.Press(img1(form), at);
            QVERIFY(SameState(form.Interaction().Editor, before));
            QCOMPARE(OverrideShape(), -1);
            pointer.Move(img1(form), at + QPoint(5, 5));
            pointer.Release(img1(form), at + QPoint(5, 5));
            QCOMPARE(form.Core().Rom().UndoIndex(), history);
            QVERIFY(form.Core().Rom().Bytes() == image);
            QCOMPARE(form.Core().Current().Points[0], (TShortPoint{-60, -40}));
            QCOMPARE(form.Core().Current().Points[1], (TShortPoint{60, -40}));
        }
    }

    void leftPressDragsTheLastEdgeHit() {
        TWindow window = Open(Triangle());
        TForm1& form = *window.Form;
        TPointer pointer(&form);
        // At corner 1 (view 188, 88), within 2 pixels of edge 0 and of edge 1.
        const QPoint at = Find(img1(form)->Layer(), QPoint(187, 88), Black);
        QVERIFY(at.x() >= 0);
        pointer.Press(img1(form), at);
        const TEditorState& editor = form.Interaction().Editor;
        QVERIFY(editor.DraggingEdge);
        QCOMPARE(editor.SelectedPolygon, 0);
        QCOMPARE(editor.SelectedEdge, 1);
        QCOMPARE(editor.EdgeStartVertex, 1);
        QCOMPARE(editor.EdgeEndVertex, 2);
        QCOMPARE(editor.LastMouseX, at.x());
        QCOMPARE(editor.LastMouseY, at.y());
        pointer.Move(img1(form), at + QPoint(5, 3));
        QCOMPARE(stat1(form)->Text(1),
                 QStringLiteral("X, Y = %1, %2").arg(at.x() + 5 - 128).arg(at.y() + 3 - 128));
        // The view keeps the pointer over the push buttons below it; the release there ends
        // the drag and clicks nothing.
        const QPoint overButton =
            img1(form)->mapFrom(&form, btnShiftUp(form)->mapTo(&form, QPoint(10, 10)));
        pointer.Move(img1(form), overButton);
        pointer.Release();
        const QPoint d = overButton - at;
        const TCharacter& c = form.Core().Current();
        QCOMPARE(c.Points[0], (TShortPoint{-60, -40}));
        QCOMPARE(c.Points[1], (TShortPoint{int8_t(60 + d.x()), int8_t(-40 + d.y())}));
        QCOMPARE(c.Points[2], (TShortPoint{int8_t(d.x()), int8_t(60 + d.y())}));
        // Markers do not wrap around as vertices do.
        QCOMPARE(form.Markers()[1]->pos(), MarkerAt({60, -40}) + d);
        QCOMPARE(form.Markers()[2]->pos(), MarkerAt({0, 60}) + d);
        QVERIFY(!form.Interaction().Editor.DraggingEdge);
        QVERIFY(tlb1(form)->tbUndo->isEnabled());
        QCOMPARE(form.Core().Rom().UndoIndex(), 1);
    }

    // Shift keeps X and Ctrl keeps Y at every move; the cursor follows the keys at the press
    // only, and none is left once the button is released.
    void edgeDragLocksAndCursor_data() {
        QTest::addColumn<Qt::KeyboardModifiers>("pressKeys");
        QTest::addColumn<Qt::KeyboardModifiers>("moveKeys");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        const Qt::KeyboardModifiers none;
        QTest::newRow("free") << none << none << -1 << 6 << 4;
        QTest::newRow("shift") << Qt::KeyboardModifiers(Qt::ShiftModifier)
                               << Qt::KeyboardModifiers(Qt::ShiftModifier) << int(Qt::SizeVerCursor)
                               << 0 << 4;
        QTest::newRow("ctrl") << Qt::KeyboardModifiers(Qt::ControlModifier)
                              << Qt::KeyboardModifiers(Qt::ControlModifier)
                              << int(Qt::SizeHorCursor) << 6 << 0;
        QTest::newRow("shift wins the cursor, both lock")
            << (Qt::ShiftModifier | Qt::ControlModifier)
            << (Qt::ShiftModifier | Qt::ControlModifier) << int(Qt::SizeVerCursor) << 0 << 0;
        QTest::newRow("shift pressed during the drag")
            << none << Qt::KeyboardModifiers(Qt::ShiftModifier) << -1 << 0 << 4;
        QTest::newRow("shift let go during the drag")
            << Qt::KeyboardModifiers(Qt::ShiftModifier) << none << int(Qt::SizeVerCursor) << 6 << 4;
        QTest::newRow("ctrl at the press, shift at the move")
            << Qt::KeyboardModifiers(Qt::ControlModifier)
            << Qt::KeyboardModifiers(Qt::ShiftModifier) << int(Qt::SizeHorCursor) << 0 << 4;
    }

    void edgeDragLocksAndCursor() {
        QFETCH(Qt::KeyboardModifiers, pressKeys);
        QFETCH(Qt::KeyboardModifiers, moveKeys);
        QFETCH(int, cursor);
        QFETCH(int, dx);
        QFETCH(int, dy);
        TWindow window = Open(Triangle());
        TForm1& form = *window.Form;
        TPointer pointer(&form);
        const QPoint at = Find(img1(form)->Layer(), QPoint(128, 88), Black);
        QVERIFY(at.x() >= 0);
        QCOMPARE(OverrideShape(), -1);
        pointer.Press(img1(form), at, Qt::LeftButton, pressKeys);
        QVERIFY(form.Interaction().Editor.DraggingEdge);
        QCOMPARE(form.Interaction().Editor.SelectedEdge, 0);
        QCOMPARE(OverrideShape(), cursor);
        // Two steps, so the second is measured from where the first left the edge.
        pointer.Move(img1(form), at + QPoint(2, 1), moveKeys);
        pointer.Move(img1(form), at + QPoint(6, 4), moveKeys);
        QCOMPARE(OverrideShape(), cursor);
        QCOMPARE(form.Interaction().Editor.LastMouseX, at.x() + 6);
        QCOMPARE(form.Interaction().Editor.LastMouseY, at.y() + 4);
        pointer.Release(img1(form), at + QPoint(6, 4), Qt::LeftButton, moveKeys);
        QCOMPARE(OverrideShape(), -1);
        QVERIFY(QApplication::overrideCursor() == nullptr);
        const auto x0 = static_cast<int8_t>(-60 + dx), x1 = static_cast<int8_t>(60 + dx);
        const auto y = static_cast<int8_t>(-40 + dy);
        const TCharacter& c = form.Core().Current();
        QCOMPARE(c.Points[0], (TShortPoint{x0, y}));
        QCOMPARE(c.Points[1], (TShortPoint{x1, y}));
        QCOMPARE(c.Points[2], (TShortPoint{0, 60}));
        QCOMPARE(form.Markers()[0]->pos(), MarkerAt({x0, y}));
        QCOMPARE(form.Markers()[1]->pos(), MarkerAt({x1, y}));
        // The image holds the drag: it reads back as the table.
        TCharacters read{};
        ReadCharacters(form.Core().Rom(), false, read);
        QVERIFY(SameTable(read, form.Core().Characters()));
    }

    void cursorIsSetOnceForAPressOnTwoEdges() {
        TWindow window = Open(Triangle());
        TForm1& form = *window.Form;
        TPointer pointer(&form);
        const QPoint at = Find(img1(form)->Layer(), QPoint(187, 88), Black);
        QVERIFY(at.x() >= 0);
        for (int drag = 0; drag < 3; ++drag) {
            pointer.Press(img1(form), at, Qt::LeftButton, Qt::ControlModifier);
            QCOMPARE(OverrideShape(), int(Qt::SizeHorCursor));
            pointer.Release(img1(form), at, Qt::LeftButton, Qt::ControlModifier);
            QVERIFY(QApplication::overrideCursor() == nullptr);
        }
    }

    void markerJumpsToThePointer() {
        TWindow window = Open(Triangle());
        TForm1& form = *window.Form;
        TPointer pointer(&form);
        TVertexMarker* marker = form.Markers()[2];
        QCOMPARE(marker->pos(), MarkerAt({0, 60}));
        pointer.Press(marker, QPoint(3, 3));
        QVERIFY(form.Interaction().Editor.DraggingVertex);
        QCOMPARE(form.Interaction().Editor.SelectedVertex, 2);
        QCOMPARE(OverrideShape(), -1);
        // One pixel to the right of where it was pressed: the corner jumps to the pointer.
        pointer.Move(marker, QPoint(4, 3));
        QCOMPARE(form.Core().Current().Points[2], (TShortPoint{4, 63}));
        QCOMPARE(marker->pos(), MarkerAt({4, 63}));
        QCOMPARE(stat1(form)->Text(1), QStringLiteral("X, Y = 4, 63"));
        QCOMPARE(stat1(form)->Text(2), QStringLiteral("X, Y = $04$3F"));
        // The marker keeps the pointer when it leaves the marker for the view.
        pointer.Move(img1(form), QPoint(128 + 4 + 20, 128 + 63 - 30));
        QCOMPARE(form.Core().Current().Points[2], (TShortPoint{24, 33}));
        QCOMPARE(marker->pos(), MarkerAt({24, 33}));
        pointer.Release(img1(form), QPoint(128 + 24, 128 + 33));
        QVERIFY(!form.Interaction().Editor.DraggingVertex);
        QCOMPARE(form.Core().Rom().UndoIndex(), 1);
        // Undo brings the vertex and its marker back.
        pointer.Key(Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(form.Core().Current().Points[2], (TShortPoint{0, 60}));
        QCOMPARE(form.Markers()[2]->pos(), MarkerAt({0, 60}));
    }

    void arrowKeysNudgeTheHeldMarker() {
        TWindow window = Open(Triangle());
        TForm1& form = *window.Form;
        TPointer pointer(&form);
        TVertexMarker* marker = form.Markers()[3];
        QCOMPARE(marker->pos(), MarkerAt({127, 20}));
        pointer.Press(marker, QPoint(1, 1));
        pointer.Key(Qt::Key_Right);
        // 127 + 1 wraps to -128: drawn at the left border, the marker one pixel right of the view.
        QCOMPARE(form.Core().Current().Points[3], (TShortPoint{-128, 20}));
        QCOMPARE(marker->pos(), TForm1::ViewOrigin + QPoint(256, 148));
        QCOMPARE(stat1(form)->Text(1), QStringLiteral("X, Y = -128, 20"));
        QCOMPARE(stat1(form)->Text(2), QStringLiteral("X, Y = $80$14"));
        pointer.Key(Qt::Key_Down);
        pointer.Key(Qt::Key_Down);
        pointer.Key(Qt::Key_Up);
        pointer.Key(Qt::Key_Left);
        pointer.Key(Qt::Key_Left);
        QCOMPARE(form.Core().Current().Points[3], (TShortPoint{126, 21}));
        QCOMPARE(marker->pos(), TForm1::ViewOrigin + QPoint(254, 149));
        // Nudges are not recorded until the release, which records the whole drag once.
        QCOMPARE(form.Core().Rom().UndoIndex(), 0);
        pointer.Release();
        QCOMPARE(form.Core().Rom().UndoIndex(), 1);
        TCharacters read{};
        ReadCharacters(form.Core().Rom(), false, read);
        QCOMPARE(read[0].Points[3], (TShortPoint{126, 21}));
        // No marker held: the arrow changes nothing.
        pointer.Key(Qt::Key_Left);
        QCOMPARE(form.Core().Current().Points[3], (TShortPoint{126, 21}));
    }

    void releaseWithoutMoveRecordsOneEntry() {
        TWindow window = Open(Triangle());
        TForm1& form = *window.Form;
        TPointer pointer(&form);
        const std::vector<uint8_t> image = form.Core().Rom().Bytes();
        pointer.Press(form.Markers()[0], QPoint(2, 2));
        pointer.Release(form.Markers()[0], QPoint(2, 2));
        QCOMPARE(form.Core().Rom().UndoIndex(), 1);
        QVERIFY(tlb1(form)->tbUndo->isEnabled());
        QVERIFY(form.Core().Rom().Bytes() == image);
        // The same for an edge.
        const QPoint at = Find(img1(form)->Layer(), QPoint(128, 88), Black);
        QVERIFY(at.x() >= 0);
        pointer.Press(img1(form), at);
        pointer.Release(img1(form), at);
        QCOMPARE(form.Core().Rom().UndoIndex(), 2);
        QVERIFY(form.Core().Rom().Bytes() == image);
    }

    void coordinatesUnderThePointer_data() {
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("hex");
        QTest::newRow("0, 255") << QPoint(0, 255) << QStringLiteral("X, Y = -128, 127")
                                << QStringLiteral("X, Y = $80$7F");
        QTest::newRow("138, 120") << QPoint(138, 120) << QStringLiteral("X, Y = 10, -8")
                                  << QStringLiteral("X, Y = $0A$F8");
        QTest::newRow("origin") << QPoint(128, 128) << QStringLiteral("X, Y = 0, 0")
                                << QStringLiteral("X, Y = $00$00");
        QTest::newRow("255, 0") << QPoint(255, 0) << QStringLiteral("X, Y = 127, -128")
                                << QStringLiteral("X, Y = $7F$80");
    }

    void coordinatesUnderThePointer() {
        QFETCH(QPoint, pixel);
        QFETCH(QString, decimal);
        QFETCH(QString, hex);
        TWindow window = Open(Triangle());
        TForm1& form = *window.Form;
        TPointer pointer(&form);
        pointer.Move(img1(form), pixel);
        QCOMPARE(stat1(form)->Text(1), decimal);
        QCOMPARE(stat1(form)->Text(2), hex);
        QCOMPARE(form.Core().Rom().UndoIndex(), 0);
    }

    void restingOnAMarkerShowsItsVertex() {
        TWindow window = Open(Triangle());
        TForm1& form = *window.Form;
        TPointer pointer(&form);
        pointer.Move(form.Markers()[4], QPoint(4, 1));
        QCOMPARE(stat1(form)->Text(1), QStringLiteral("X, Y = -100, 100"));
        QCOMPARE(stat1(form)->Text(2), QStringLiteral("X, Y = $9C$64"));
        pointer.Move(form.Markers()[0], QPoint(1, 4));
        QCOMPARE(stat1(form)->Text(1), QStringLiteral("X, Y = -60, -40"));
        QCOMPARE(stat1(form)->Text(2), QStringLiteral("X, Y = $C4$D8"));
    }

    // A left press on a line of polygon 9, drawn in polygon 0's colour, picks polygon 0 and
    // drags nothing where no edge of polygon 0 passes.
    void lineOfPolygonNinePicksPolygonZero() {
        std::vector<TShortPoint> points;
        std::vector<TPolygon> polygons;
        for (int i = 0; i < 10; ++i) {
            const auto x = static_cast<int8_t>(-120 + 24 * i);
            points.insert(points.end(), {{x, -100},
                                         {static_cast<int8_t>(x + 16), -100},
                                         {static_cast<int8_t>(x + 8), -60}});
            polygons.push_back(MakePolygon({3 * i, 3 * i + 1, 3 * i + 2}));
        }
        // Polygon 9's edge 0 runs along row 28 from column 224 to 240.
        TWindow window = Open(MakeCharacter(points, polygons));
        TForm1& form = *window.Form;
        TPointer pointer(&form);
        const QPoint at = Find(img1(form)->Layer(), QPoint(232, 28), Black);
        QVERIFY(at.x() >= 0);
        form.Interaction().Editor.SelectedPolygon = 5;
        pointer.Press(img1(form), at);
        QCOMPARE(form.Interaction().Editor.SelectedPolygon, 0);
        QVERIFY(!form.Interaction().Editor.DraggingEdge);
        pointer.Release(img1(form), at);
        QCOMPARE(form.Core().Rom().UndoIndex(), 0);
    }
};

QTEST_MAIN(TViewPointerTest)
#include "view_pointer_test.moc"
