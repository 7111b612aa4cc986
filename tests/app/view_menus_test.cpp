// The context menus of the view, opened by the right and the middle button through the
// window system's events: what each offers, where it opens, and what its commands do.

#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "app/character_view.h"
#include "app/tool_bar.h"
#include "app/vertex_marker.h"
#include "app_test_support.h"
#include "model/character_document.h"
#include "model/polygon_tables.h"
#include "pointer_test_support.h"

namespace {
// Opaque white, as QImage::pixel gives it; the tests look for it to press beside an edge instead
// of on it.
constexpr QRgb White = 0xFFFFFFFFu;

// Polygon 0 (black) v0 v1 v2 with edge bytes 0x21, 0x00, 0x15; polygon 1 (red) v3 v4 v5 with
// 0x16, 0x17, 0x10; polygon 2 (green) v0 v7 v8 v9, drawn away from the others but for v0;
// v6 belongs to no polygon. In view pixels: v0 (48, 48), v1 (108, 48), v2 (78, 108),
// v3 (168, 48), v4 (228, 48), v5 (198, 108), v6 (68, 188), v7 (48, 128), v8 (8, 188),
// v9 (8, 48).
TCharacter Figure() {
    // A view pixel is the stored coordinate plus 128: v0 at (-80, -80) is drawn at (48, 48).
    // MakePolygon takes vertex numbers, while the polygon holds them doubled, so corners 0, 1, 2
    // are stored as 0, 2, 4.
    return MakeCharacter(
        {{-80, -80},
         {-20, -80},
         {-50, -20},
         {40, -80},
         {100, -80},
         {70, -20},
         {-60, 60},
         {-80, 0},
         {-120, 60},
         {-120, -80}},
        {MakePolygon({0, 1, 2}, {0x21, 0x00, 0x15}), MakePolygon({3, 4, 5}, {0x16, 0x17, 0x10}),
         MakePolygon({0, 7, 8, 9}, {0x21, 0x21, 0x21, 0x21})});
}

// A pixel of Colour at Nominal or right beside it, or (-1, -1).
QPoint Find(const QImage& Layer, QPoint Nominal, QRgb Colour) {
    // The nominal pixel is tried first, then its straight neighbours, then the diagonal ones, so
    // the result is at most one pixel away each way. The valid check comes first because pixel
    // must not be asked for a place outside the image.
    for (const QPoint d : {QPoint(0, 0), QPoint(0, -1), QPoint(0, 1), QPoint(-1, 0), QPoint(1, 0),
                           QPoint(-1, -1), QPoint(1, -1), QPoint(-1, 1), QPoint(1, 1)})
        if (Layer.valid(Nominal + d) && Layer.pixel(Nominal + d) == Colour)
            return Nominal + d;
    // Callers check x() >= 0 before they press, so a drawing that lacks the colour fails there and
    // not in a misplaced press.
    return {-1, -1};
}

// The order matters, as the tests reach the items by position: 0 is the volume flag, 1 to 5 are
// colours 0 to 4, and 6 adds a point.
const QStringList EdgeItems = {QStringLiteral("3D Volume Yes"),  QStringLiteral("Volume Color 0"),
                               QStringLiteral("Volume Color 1"), QStringLiteral("Volume Color 2"),
                               QStringLiteral("Volume Color 3"), QStringLiteral("Volume Color 4"),
                               QStringLiteral("Add New Point")};

// Byte Edge belongs to the side from corner Edge to the next one, the last side closing the
// polygon. The high four bits are the flag and the low four the colour: 0x21 is flag 2, colour 1.
// Neither index is checked here.
uint8_t EdgeByte(const TCharacterDocument& Session, int Polygon, int Edge) {
    return Session.Current()
        .Polygons[static_cast<size_t>(Polygon)]
        .Parameters[static_cast<size_t>(Edge)];
}
}  // namespace

// The tests follow one pattern: open a character, find a pixel of the wanted edge, press there
// with a prepared TMenuAnswer, then compare what the menu showed and what the document holds. The
// undo index tells whether a command counted as an edit.
class TViewMenusTest : public QObject {
    Q_OBJECT

private:
    // One folder serves all the tests and outlives each window; they share the same file name in
    // it.
    QTemporaryDir FDir;

    // Character is the first entry of the table, the one shown after opening. The test of a stale
    // polygon also depends on what the table holds as character 1.
    TWindow Open(const TCharacter& Character) {
        return OpenWindowWith(FDir.filePath(QStringLiteral("menus.smc")), MakeTable({Character}));
    }

    // A press with Button at view pixel At or on a marker, its menu answered by Answer.
    static void PressView(TForm1& Form, TMenuAnswer& Answer, QPoint At, Qt::MouseButton Button) {
        // At is in the view's own coordinates, the same as those of its layer, so a pixel given by
        // Find can be passed on unchanged.
        PressForMenu(Form, Answer, img1(Form), At, Button);
    }

    static void PressMarker(TForm1& Form, TMenuAnswer& Answer, int Marker, Qt::MouseButton Button) {
        // The press is away from the marker's corner on purpose: a menu opened at the pointer
        // would then differ from one opened at the corner, which markerMenus checks.
        PressForMenu(Form, Answer, Form.Markers()[static_cast<size_t>(Marker)], QPoint(2, 3),
                     Button);
    }

private slots:
    void edgeMenuShowsTheEdgeByte_data() {
        QTest::addColumn<QPoint>("nominal");
        QTest::addColumn<int>("polygon");
        QTest::addColumn<int>("edge");
        QTest::addColumn<bool>("volume");
        QTest::addColumn<int>("colour");  // the checked colour item, -1 for none
        QTest::addColumn<Qt::MouseButton>("button");
        // The places lie on the sides of the polygons, mostly at the middle: (93, 78) is halfway
        // between v1 (108, 48) and v2 (78, 108). Colours 5 to 7 have no item, so none is checked.
        // Byte 0x00 has colour 0, but with flag 0 that item stays unchecked too.
        const struct {
            const char* Name;
            QPoint Nominal;
            int Polygon, Edge;
            bool Volume;
            int Colour;
        } rows[] = {
            {"byte 0x21", {78, 48}, 0, 0, true, 1},  {"flag 0", {93, 78}, 0, 1, false, -1},
            {"colour 5", {69, 90}, 0, 2, true, -1},  {"colour 6", {198, 48}, 1, 0, true, -1},
            {"colour 7", {213, 78}, 1, 1, true, -1}, {"byte 0x10", {183, 78}, 1, 2, true, 0},
        };
        for (const auto& row : rows)
            for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton})
                QTest::addRow("%s, %s", row.Name, button == Qt::RightButton ? "right" : "middle")
                    << row.Nominal << row.Polygon << row.Edge << row.Volume << row.Colour << button;
    }

    void edgeMenuShowsTheEdgeByte() {
        QFETCH(QPoint, nominal);
        QFETCH(int, polygon);
        QFETCH(int, edge);
        QFETCH(bool, volume);
        QFETCH(int, colour);
        QFETCH(Qt::MouseButton, button);
        TWindow window = Open(Figure());
        TForm1& form = *window.Form;
        // The press has to land on the polygon's own colour, since that is what picks the polygon;
        // on white the one picked before would be searched.
        const QPoint at = Find(img1(form)->Layer(), nominal, PolygonColors[size_t(polygon)]);
        QVERIFY(at.x() >= 0);
        // With no text given the answer chooses nothing, so the menu closes without a command and
        // the undo index below stays 0.
        TMenuAnswer answer;
        PressView(form, answer, at, button);
        QCOMPARE(answer.Menu, PopupMenu1(form));
        QCOMPARE(answer.Texts(), EdgeItems);
        QCOMPARE(answer.Items[0].Checked, volume);
        // Item 1 stands for colour 0, hence the minus one. A colour of -1 equals none of 0 to 4,
        // so every item must then be unchecked.
        for (int item = 1; item <= 5; ++item) {
            QCOMPARE(answer.Items[item].Enabled, volume);
            QCOMPARE(answer.Items[item].Checked, item - 1 == colour);
        }
        QVERIFY(answer.Items[6].Enabled);
        QVERIFY(!answer.Items[6].Checked);
        // Opened at the pointer.
        QCOMPARE(answer.TopLeft, img1(form)->mapToGlobal(at));
        const TEditorState& editor = form.Interaction().Editor;
        QCOMPARE(editor.SelectedPolygon, polygon);
        QCOMPARE(editor.SelectedEdge, edge);
        QCOMPARE(editor.LastMouseX, at.x());
        QCOMPARE(editor.LastMouseY, at.y());
        // Both buttons only select the edge. A drag begun here would go on after the menu had
        // closed.
        QVERIFY(!editor.DraggingEdge);
        QCOMPARE(form.Core().Rom().UndoIndex(), 0);
    }

    void markerMenus_data() {
        QTest::addColumn<int>("marker");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<Qt::MouseButton>("button");
        // One item for each polygon that uses the vertex, in polygon order: v0 is in 0 (black) and
        // 2 (green). Delete Point is offered only for a vertex that no polygon uses, so deleting
        // cannot leave a corner without its point.
        const QStringList shared = {QStringLiteral("Deattach Black Polygon"),
                                    QStringLiteral("Deattach Green Polygon")};
        const QStringList unused = {QStringLiteral("Delete Point")};
        QTest::newRow("used by 0 and 2, right") << 0 << shared << Qt::RightButton;
        QTest::newRow("used by 0 and 2, middle") << 0 << shared << Qt::MiddleButton;
        QTest::newRow("used by 1, right")
            << 4 << QStringList{QStringLiteral("Deattach Red Polygon")} << Qt::RightButton;
        QTest::newRow("unused, right") << 6 << unused << Qt::RightButton;
        QTest::newRow("unused, middle") << 6 << unused << Qt::MiddleButton;
    }

    void markerMenus() {
        QFETCH(int, marker);
        QFETCH(QStringList, items);
        QFETCH(Qt::MouseButton, button);
        TWindow window = Open(Figure());
        TForm1& form = *window.Form;
        // Values that a press on these markers would not leave by chance: the checks at the end
        // show that it changes the selected vertex but neither the polygon nor the last mouse
        // place.
        form.Interaction().Editor.SelectedPolygon = 1;
        form.Interaction().Editor.LastMouseX = 5;
        TMenuAnswer answer;
        PressMarker(form, answer, marker, button);
        QCOMPARE(answer.Menu, pm1(form));
        QCOMPARE(answer.Texts(), items);
        for (const TShownItem& item : answer.Items) {
            QVERIFY(item.Enabled);
            QVERIFY(!item.Checkable);
        }
        // Opened at the marker's corner, not where the window's outer corner plus the marker's
        // place in the client area would put it.
        const TVertexMarker* pressed = form.Markers()[static_cast<size_t>(marker)];
        QCOMPARE(answer.TopLeft, pressed->mapToGlobal(QPoint(0, 0)));
        // Only a window with a frame can tell the two places apart; without one they are the same
        // and the check would fail for no reason.
        if (form.frameGeometry().topLeft() != form.geometry().topLeft())
            QVERIFY(answer.TopLeft != form.frameGeometry().topLeft() + pressed->pos());
        QCOMPARE(form.Interaction().Editor.SelectedVertex, marker);
        QCOMPARE(form.Interaction().Editor.SelectedPolygon, 1);
        QCOMPARE(form.Interaction().Editor.LastMouseX, 5);
        QVERIFY(!form.Interaction().Editor.DraggingVertex);
    }

    void cornersOnOneVertexGiveEqualItems() {
        // Vertex 1 is both corner 1 and corner 3 of the only polygon. The menu goes by corners and
        // not by polygons, so the same text appears twice.
        TWindow window = Open(MakeCharacter({{-40, -40}, {40, -40}, {40, 40}, {-40, 40}},
                                            {MakePolygon({0, 1, 2, 1})}));
        TForm1& form = *window.Form;
        TMenuAnswer answer;
        PressMarker(form, answer, 1, Qt::RightButton);
        QCOMPARE(answer.Texts(), (QStringList{QStringLiteral("Deattach Black Polygon"),
                                              QStringLiteral("Deattach Black Polygon")}));
    }

    void emptySpaceMenu_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }

    void emptySpaceMenu() {
        QFETCH(Qt::MouseButton, button);
        TWindow window = Open(Figure());
        TForm1& form = *window.Form;
        TMenuAnswer answer(QStringLiteral("Add New Polygon"));
        // White, and away from the edges of the figure, so the search finds no edge and the menu
        // for empty space opens.
        PressView(form, answer, QPoint(150, 200), button);
        QCOMPARE(answer.Menu, pm1(form));
        QCOMPARE(answer.Texts(), QStringList{QStringLiteral("Add New Polygon")});
        QCOMPARE(answer.TopLeft, img1(form)->mapToGlobal(QPoint(150, 200)));
        QCOMPARE(form.Interaction().Editor.LastMouseX, 150);
        QCOMPARE(form.Interaction().Editor.LastMouseY, 200);
        // The new polygon stands where the menu was opened.
        const TCharacter& c = form.Core().Current();
        // The figure had 3 polygons and 10 points; the command adds one triangle with three points
        // of its own.
        QCOMPARE(c.Polygons.size(), size_t(4));
        QCOMPARE(c.Points.size(), size_t(13));
        // All three new points start on the same spot: 150 - 128 = 22 and 200 - 128 = 72.
        for (size_t v = 10; v < 13; ++v)
            QCOMPARE(c.Points[v], (TShortPoint{22, 72}));
        // The new vertices 10, 11 and 12, doubled as they are stored. Each side starts with byte
        // 0x21, flag 2 and colour 1.
        QCOMPARE(c.Polygons[3].Points, (std::vector<uint8_t>{20, 22, 24}));
        QCOMPARE(c.Polygons[3].Parameters, (std::vector<uint8_t>{0x21, 0x21, 0x21}));
        QCOMPARE(form.Markers().size(), size_t(13));
        // The polygon and its three points count as a single step for undo.
        QCOMPARE(form.Core().Rom().UndoIndex(), 1);
    }

    // The first edge hit opens the menu; a left press at the same place drags the last one.
    void rightPressTakesTheFirstEdgeHit() {
        TWindow window = Open(Figure());
        TForm1& form = *window.Form;
        // Beside corner 1 of polygon 0 (view 108, 48), within 2 pixels of edges 0 and 1.
        const QPoint at = Find(img1(form)->Layer(), QPoint(106, 49), PolygonColors[0]);
        QVERIFY(at.x() >= 0);
        TMenuAnswer answer;
        PressView(form, answer, at, Qt::RightButton);
        QCOMPARE(answer.Menu, PopupMenu1(form));
        QCOMPARE(form.Interaction().Editor.SelectedEdge, 0);
        TPointer pointer(&form);
        pointer.Press(img1(form), at);
        QVERIFY(form.Interaction().Editor.DraggingEdge);
        QCOMPARE(form.Interaction().Editor.SelectedEdge, 1);
        // Ends the drag that the left press began, so that no button is still held when the window
        // goes.
        pointer.Release();
    }

    // A press on white keeps the polygon of the last press and searches its edges.
    void rightPressOnWhiteUsesThePolygonPickedBefore() {
        TWindow window = Open(Figure());
        TForm1& form = *window.Form;
        const QImage& layer = img1(form)->Layer();
        const QPoint on = Find(layer, QPoint(78, 48), PolygonColors[0]);
        QVERIFY(on.x() >= 0);
        // Another polygon is set beforehand, so the 0 expected below can only come from the press
        // on black.
        form.Interaction().Editor.SelectedPolygon = 1;
        TMenuAnswer answer;
        PressView(form, answer, on, Qt::RightButton);
        QCOMPARE(form.Interaction().Editor.SelectedPolygon, 0);
        QCOMPARE(form.Interaction().Editor.SelectedEdge, 0);
        // Beside the thin edge 1, which passes (93, 78).
        QPoint near(-1, -1);
        // Two pixels to the side of this sloping edge are about 1.8 from it, still within reach.
        // Either side will do, as long as the pixel is white; if both are, 91 is used.
        for (const int x : {95, 91})
            if (layer.pixel(x, 78) == White)
                near = QPoint(x, 78);
        QVERIFY(near.x() >= 0);
        PressView(form, answer, near, Qt::RightButton);
        QCOMPARE(answer.Menu, PopupMenu1(form));
        QCOMPARE(form.Interaction().Editor.SelectedPolygon, 0);
        QCOMPARE(form.Interaction().Editor.SelectedEdge, 1);
        QCOMPARE(form.Interaction().Editor.LastMouseX, near.x());
        // Farther away: nothing there.
        QCOMPARE(layer.pixel(99, 78), White);
        // Six pixels to the side is about 5.4 from the edge, beyond the reach of 2.
        PressView(form, answer, QPoint(99, 78), Qt::RightButton);
        QCOMPARE(answer.Texts(), QStringList{QStringLiteral("Add New Polygon")});
        // A press that hits nothing clears neither selection, so the polygon and edge of an
        // earlier press stay behind. Code that reads them must not take them for the latest hit.
        QCOMPARE(form.Interaction().Editor.SelectedPolygon, 0);
        QCOMPARE(form.Interaction().Editor.SelectedEdge, 1);
    }

    void add3DVolumeTogglesTheFlag() {
        TWindow window = Open(Figure());
        TForm1& form = *window.Form;
        const QPoint at = Find(img1(form)->Layer(), QPoint(78, 48), PolygonColors[0]);
        QVERIFY(at.x() >= 0);
        // 0x21: flag 2 goes off, the colour stays.
        TMenuAnswer answer(QStringLiteral("3D Volume Yes"));
        PressView(form, answer, at, Qt::RightButton);
        // The answer holds the items as the menu showed them, before the command ran: still
        // checked here although the byte has already changed.
        QVERIFY(answer.Items[0].Checked);
        QCOMPARE(EdgeByte(form.Core(), 0, 0), uint8_t(0x01));
        QCOMPARE(form.Core().Rom().UndoIndex(), 1);
        QVERIFY(!Add3DVolume1(form)->isChecked());
        // Thin now, but the press is on the same pixels.
        answer.Choose(QStringLiteral("3D Volume Yes"));
        PressView(form, answer, at, Qt::RightButton);
        QVERIFY(!answer.Items[0].Checked);
        QVERIFY(!answer.Items[2].Enabled);
        // Turning the flag on again writes 1, not the former 2, so off and on takes 0x21 to 0x01
        // and then 0x11. The colour in the low bits survives both steps.
        QCOMPARE(EdgeByte(form.Core(), 0, 0), uint8_t(0x11));
        QCOMPARE(form.Core().Rom().UndoIndex(), 2);
        // Nothing is chosen this time; the menu is opened only to read its state, with the item of
        // colour 1 in position 2.
        answer.Choose({});
        PressView(form, answer, at, Qt::RightButton);
        QVERIFY(answer.Items[0].Checked);
        QVERIFY(answer.Items[2].Enabled);
        QVERIFY(answer.Items[2].Checked);
    }

    void colourItemsSetTheColour() {
        TWindow window = Open(Figure());
        TForm1& form = *window.Form;
        const QImage& layer = img1(form)->Layer();
        const QPoint edge0 = Find(layer, QPoint(78, 48), PolygonColors[0]);
        const QPoint edge2 = Find(layer, QPoint(69, 90), PolygonColors[0]);
        QVERIFY(edge0.x() >= 0 && edge2.x() >= 0);
        TMenuAnswer answer(QStringLiteral("Volume Color 3"));
        PressView(form, answer, edge0, Qt::RightButton);
        // Only the low four bits change: 0x21 becomes 0x23 and the flag stays 2.
        QCOMPARE(EdgeByte(form.Core(), 0, 0), uint8_t(0x23));
        QCOMPARE(form.Core().Rom().UndoIndex(), 1);
        // Choosing the checked item unchecks it and keeps the colour, as one more edit.
        answer.Choose(QStringLiteral("Volume Color 3"));
        PressView(form, answer, edge0, Qt::RightButton);
        // Position 4 in the whole menu and index 3 in VolumeColorItems below are the same item, as
        // the second list leaves out the flag item in front.
        QVERIFY(answer.Items[4].Checked);
        QCOMPARE(EdgeByte(form.Core(), 0, 0), uint8_t(0x23));
        QCOMPARE(form.Core().Rom().UndoIndex(), 2);
        QVERIFY(!VolumeColorItems(form)[3]->isChecked());
        // Colour 5 has no item; choosing one sets it.
        answer.Choose(QStringLiteral("Volume Color 2"));
        PressView(form, answer, edge2, Qt::RightButton);
        // 0x15 becomes 0x12: the flag stays 1, so choosing a colour does not turn it into the 2 of
        // the other edge.
        QCOMPARE(EdgeByte(form.Core(), 0, 2), uint8_t(0x12));
        QCOMPARE(form.Core().Rom().UndoIndex(), 3);
        // A flag of 0 leaves the colour items disabled: nothing to choose.
        const QPoint edge1 = Find(layer, QPoint(93, 78), PolygonColors[0]);
        QVERIFY(edge1.x() >= 0);
        answer.Choose(QStringLiteral("Volume Color 2"));
        PressView(form, answer, edge1, Qt::RightButton);
        // The item was found but could not be chosen, so the byte stays 0x00 and the undo index
        // does not move.
        QVERIFY(!answer.ChoiceEnabled);
        QCOMPARE(EdgeByte(form.Core(), 0, 1), uint8_t(0x00));
        QCOMPARE(form.Core().Rom().UndoIndex(), 3);
    }

    void addNewPointSplitsTheEdge() {
        TWindow window = Open(Figure());
        TForm1& form = *window.Form;
        const QPoint at = Find(img1(form)->Layer(), QPoint(78, 48), PolygonColors[0]);
        QVERIFY(at.x() >= 0);
        TMenuAnswer answer(QStringLiteral("Add New Point"));
        PressView(form, answer, at, Qt::RightButton);
        const TCharacter& c = form.Core().Current();
        QCOMPARE(c.Points.size(), size_t(11));
        // The new point is where the press was, less 128 each way: (78, 48) would give (-50, -80).
        // View pixels from 0 to 255 just fit the signed byte.
        QCOMPARE(c.Points[10], (TShortPoint{int8_t(at.x() - 128), int8_t(at.y() - 128)}));
        // The point is added at the end as vertex 10, so no stored index has to change. Its
        // doubled index 20 goes between corners 0 and 1, and the byte of the split side is
        // repeated, so both halves look as the whole did.
        QCOMPARE(c.Polygons[0].Points, (std::vector<uint8_t>{0, 20, 2, 4}));
        QCOMPARE(c.Polygons[0].Parameters, (std::vector<uint8_t>{0x21, 0x21, 0x00, 0x15}));
        QCOMPARE(form.Markers().size(), size_t(11));
        // Markers are placed in the form and not in the view, hence the origin added to the view
        // pixel.
        QCOMPARE(form.Markers()[10]->pos(), TForm1::ViewOrigin + at);
        QCOMPARE(form.Core().Rom().UndoIndex(), 1);
    }

    void deattachAndDeletePoint() {
        TWindow window = Open(Figure());
        TForm1& form = *window.Form;
        TMenuAnswer answer(QStringLiteral("Deattach Green Polygon"));
        PressMarker(form, answer, 0, Qt::RightButton);
        {
            const TCharacter& c = form.Core().Current();
            // Green was 0, 14, 16, 18 and loses only its corner on v0. Black keeps the vertex, and
            // the point itself stays in the list.
            QCOMPARE(c.Polygons[2].Points, (std::vector<uint8_t>{14, 16, 18}));
            QCOMPARE(c.Polygons[0].Points, (std::vector<uint8_t>{0, 2, 4}));
            QCOMPARE(form.Core().Rom().UndoIndex(), 1);
        }
        answer.Choose(QStringLiteral("Delete Point"));
        PressMarker(form, answer, 6, Qt::RightButton);
        const TCharacter& c = form.Core().Current();
        // Removing v6 moves the later points down by one, so v7 becomes 6, and each doubled index
        // above 12 drops by 2: 14, 16, 18 become 12, 14, 16.
        QCOMPARE(c.Points.size(), size_t(9));
        QCOMPARE(c.Points[6], (TShortPoint{-80, 0}));
        QCOMPARE(c.Polygons[2].Points, (std::vector<uint8_t>{12, 14, 16}));
        QCOMPARE(form.Markers().size(), size_t(9));
        // The markers follow the new numbering: number 6 now stands at the former v7, (-80 + 128,
        // 0 + 128).
        QCOMPARE(form.Markers()[6]->pos(), TForm1::ViewOrigin + QPoint(48, 128));
        QCOMPARE(form.Core().Rom().UndoIndex(), 2);
        // Undo brings the point and its marker back.
        TPointer(&form).Key(Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(form.Core().Current().Points.size(), size_t(10));
        QCOMPARE(form.Markers().size(), size_t(10));
    }

    // A polygon index left from another character is a press on no edge.
    void stalePolygonIsAPressOnNoEdge() {
        TWindow window = Open(Figure());
        TForm1& form = *window.Form;
        // A pixel of the upright side from v0 to v7. The press on it leaves polygon 2 selected, an
        // index that the next character does not have.
        const QPoint green = Find(img1(form)->Layer(), QPoint(48, 100), PolygonColors[2]);
        QVERIFY(green.x() >= 0);
        TMenuAnswer answer;
        PressView(form, answer, green, Qt::RightButton);
        QCOMPARE(form.Interaction().Editor.SelectedPolygon, 2);
        // Character 1 has one polygon; its edge 0 runs from (129, 128) to (149, 138).
        TPointer(&form).Key(Qt::Key_Right);  // nothing held: the key goes to the focus
        Next(form)->click();
        QCOMPARE(form.Core().CurrentCharacter(), 1);
        QCOMPARE(form.Core().Current().Polygons.size(), size_t(1));
        const QImage& layer = img1(form)->Layer();
        QPoint near(-1, -1);
        // At x = 139 edge 0 passes y = 133, so these pixels are about 1.8 from it. Were polygon 0
        // searched in place of the missing 2, the edge menu would open and the test would fail.
        for (const int y : {135, 131})
            if (layer.pixel(139, y) == White)
                near = QPoint(139, y);
        QVERIFY(near.x() >= 0);
        PressView(form, answer, near, Qt::RightButton);
        QCOMPARE(answer.Texts(), QStringList{QStringLiteral("Add New Polygon")});
        // The stale index is left as it was, neither cleared nor moved into range, so each use of
        // it needs its own range check.
        QCOMPARE(form.Interaction().Editor.SelectedPolygon, 2);
        QCOMPARE(form.Core().Rom().UndoIndex(), 0);
    }

    void menusBeforeAnyImage() {
        TWindow window = ShowWindow();
        TForm1& form = *window.Form;
        // The item is offered and chosen even with nothing loaded; the command must then do
        // nothing, without a message and without a point or marker.
        TMenuAnswer answer(QStringLiteral("Add New Polygon"));
        PressView(form, answer, QPoint(128, 128), Qt::RightButton);
        QCOMPARE(answer.Texts(), QStringList{QStringLiteral("Add New Polygon")});
        QVERIFY(form.Core().Current().Points.empty());
        QVERIFY(form.Markers().empty());
        QVERIFY(window.Dialogs->Messages.isEmpty());
        // A left press, move and release on the empty view must be just as harmless: no undo step
        // and the Undo button still disabled.
        TPointer pointer(&form);
        pointer.Press(img1(form), QPoint(128, 128));
        pointer.Move(img1(form), QPoint(140, 120));
        pointer.Release();
        QVERIFY(!tlb1(form)->tbUndo->isEnabled());
        QCOMPARE(form.Core().Rom().UndoIndex(), 0);
    }
};

QTEST_MAIN(TViewMenusTest)
#include "view_menus_test.moc"
