// The main window: start-up state, layout, paging, history buttons, shortcuts and key preview.

#include <QAction>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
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

namespace {
// Counts the arrow-key presses a widget itself receives.
class TKeySpy : public QObject {
public:
    // A running total that is never reset, so an unchanged value means a key did not reach the
    // watched widget.
    int Presses = 0;

protected:
    // A filter sees an event before its widget does. Returning false lets the event continue, so
    // the spy counts without changing what the widget does.
    bool eventFilter(QObject*, QEvent* Event) override {
        if (Event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(Event)->key();
            // Modifiers are not looked at: Shift+Up would count too, which lets a test prove that
            // the shortcut took it.
            if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left ||
                key == Qt::Key_Right)
                ++Presses;
        }
        return false;
    }
};

// Pads the address to six hex digits; 0x4abcd becomes 04ABCD. Only the digits are put in upper
// case, since the prefix has a small "x" and mixed-case words.
QString Hex6(int32_t Address) {
    return QStringLiteral("Character Address: 0x") +
           QStringLiteral("%1").arg(Address, 6, 16, QLatin1Char('0')).toUpper();
}
}  // namespace

// Each test makes its own window, so no editor state passes from one to the next; only the
// temporary folder is shared. Tests that need a character table go through OpenWindow, and those
// about the start-up state use ShowWindow without a file. A function ending in _data supplies the
// rows for the test of the same name.
class TMainWindowTest : public QObject {
    Q_OBJECT

private:
    // Removed with its files when the test object goes. OpenWindow writes the same file name each
    // time, replacing the table of the test before.
    QTemporaryDir FDir;

    // A shown window with Table opened from a file.
    TWindow OpenWindow(const TCharacters& Table) {
        TWindow window = ShowWindow();
        const QString path = FDir.filePath(QStringLiteral("table.smc"));
        // QVERIFY returns without a value when it fails and so cannot be used in a function that
        // returns a window; qFatal ends the run instead.
        if (!WriteBytes(path, ImageWith(Table)))
            qFatal("cannot write the test image");
        if (!window.Form->OpenFile(path))
            qFatal("the test image was refused");
        return window;
    }

private slots:
    void startUpWindow() {
        TWindow window = ShowWindow();
        TForm1& form = *window.Form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Brontel Polygonal Character Editor"));
        QCOMPARE(form.size(), QSize(313, 461));
        // Equal minimum and maximum sizes keep the user from resizing the window, which the fixed
        // positions below depend on.
        QCOMPARE(form.minimumSize(), form.maximumSize());
        // QFontInfo reports the font really in use, which may differ from the one asked for.
        QCOMPARE(QFontInfo(form.font()).pixelSize(), 12);
        // The view is 256 pixels square, one pixel for each signed byte coordinate from -128 to
        // 127. It starts at y 29, directly below the tool bar.
        QCOMPARE(img1(form)->geometry(), QRect(24, 29, 256, 256));
        QCOMPARE(tlb1(form)->geometry(), QRect(0, 0, 313, 29));
        QVERIFY(form.Markers().empty());
        QCOMPARE(form.Core().CurrentCharacter(), 0);
        QVERIFY(form.Core().RomFileName().empty());
        // Only the grid shows: the drawn layer is all white.
        const QImage& layer = img1(form)->Layer();
        // The comparison includes the alpha byte, so every pixel must be opaque white, not merely
        // transparent.
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                QCOMPARE(layer.pixel(x, y), 0xFFFFFFFFu);
        // The window has the keyboard focus once shown.
        QVERIFY(form.isActiveWindow());
        // The focus lies on the form itself and not on one of its buttons, even though nothing has
        // been clicked.
        QCOMPARE(QApplication::focusWidget(), &form);
    }

    // Buttons are 23 pixels wide, so those at 8, 31 and 54 touch. The step from 54 to 85 leaves a
    // gap of 8 between groups, as does the step from 108 to 139. Before a file is loaded only Open
    // is enabled.
    void toolButtons_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("left");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("open") << "tbOpenFile" << 8 << "Open ROM File... (Ctrl+O)" << true;
        QTest::newRow("save") << "tbSaveFile" << 31 << "Save ROM File (Ctrl+S)" << false;
        QTest::newRow("save as") << "tbSaveFileAs" << 54 << "Save ROM File As... (Ctrl+Alt+S)"
                                 << false;
        QTest::newRow("undo") << "tbUndo" << 85 << "Undo (Ctrl+U)" << false;
        QTest::newRow("redo") << "tbRedo" << 108 << "Redo (Ctrl+R)" << false;
        QTest::newRow("mirror x") << "btnMirrorByX" << 139 << "Flip By X (Ctrl+X)" << false;
        QTest::newRow("mirror y") << "btnMirrorByY" << 162 << "Flip By Y (Ctrl+Y)" << false;
        QTest::newRow("up") << "tbShiftUp" << 185 << "Shift Up (Shift+Up)" << false;
        QTest::newRow("down") << "tbShiftDown" << 208 << "Shift Down (Shift+Down)" << false;
        QTest::newRow("left") << "tbShiftLeft" << 231 << "Shift Left (Shift+Left)" << false;
        QTest::newRow("right") << "tbShiftRight" << 254 << "Shift Right (Shift+Right)" << false;
    }

    void toolButtons() {
        QFETCH(QString, name);
        QFETCH(int, left);
        QFETCH(QString, toolTip);
        QFETCH(bool, enabled);
        TWindow window = ShowWindow();
        auto* button = tlb1(*window.Form)->findChild<QToolButton*>(name);
        QVERIFY(button);
        QCOMPARE(button->x(), left);
        QCOMPARE(button->size(), QSize(23, 22));
        QCOMPARE(button->toolTip(), toolTip);
        QCOMPARE(button->isEnabled(), enabled);
        // Passes when the button has no text or when its style hides it; either way only the icon
        // shows.
        QVERIFY(button->text().isEmpty() || button->toolButtonStyle() == Qt::ToolButtonIconOnly);
        QCOMPARE(button->iconSize(), QSize(16, 16));
        QVERIFY(!button->icon().isNull());
        // An icon can be non-null and still have no picture, so it is also rendered at the size
        // the bar uses.
        QVERIFY(!button->icon().pixmap(16, 16).toImage().isNull());
        // A click on a tool button must not take the keyboard focus from the widget that has it.
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    }

    // The last two buttons of the right column stand 3 pixels above their left neighbours, 350
    // beside 353 and 381 beside 384, so the geometry is given for each button and not worked out
    // from a row.
    void pushButtons_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("shift up") << "btnShiftUp"
                                  << "Shift Up" << QRect(24, 291, 120, 25);
        QTest::newRow("shift down") << "btnShiftDown"
                                    << "Shift Down" << QRect(160, 291, 120, 25);
        QTest::newRow("shift left") << "btnShiftLeft"
                                    << "Shift Left" << QRect(24, 322, 120, 25);
        QTest::newRow("shift right") << "btnShiftRight"
                                     << "Shift Right" << QRect(160, 322, 120, 25);
        QTest::newRow("flip x") << "btnFlipByX"
                                << "Flip By X" << QRect(24, 353, 120, 25);
        QTest::newRow("flip y") << "btnFlipByY"
                                << "Flip By Y" << QRect(160, 350, 120, 25);
        QTest::newRow("previous") << "Previous"
                                  << "Previous" << QRect(24, 384, 120, 25);
        QTest::newRow("next") << "Next"
                              << "Next" << QRect(160, 381, 120, 25);
    }

    void pushButtons() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QRect, geometry);
        TWindow window = ShowWindow();
        auto* button = window.Form->findChild<QPushButton*>(name);
        QVERIFY(button);
        QCOMPARE(button->text(), text);
        QCOMPARE(button->geometry(), geometry);
        // Unlike most tool buttons, these are enabled before any file is open; paging is possible
        // even then.
        QVERIFY(button->isEnabled());
        // Only the Tab bit is tested, so a button may still take the focus by a click or from
        // code.
        QVERIFY(!(button->focusPolicy() & Qt::TabFocus));
    }

    void statusBarsAtStart() {
        TWindow window = ShowWindow();
        TForm1& form = *window.Form;
        // The two bars are stacked at the bottom: 423 + 19 = 442 and 442 + 19 = 461, the height of
        // the window.
        QCOMPARE(stat2(form)->geometry(), QRect(0, 423, 313, 19));
        QCOMPARE(stat1(form)->geometry(), QRect(0, 442, 313, 19));
        QCOMPARE(stat2(form)->PanelCount(), 2);
        QCOMPARE(stat1(form)->PanelCount(), 3);
        QCOMPARE(stat2(form)->Text(0), QStringLiteral("Character Address:"));
        QCOMPARE(stat2(form)->Text(1), QStringLiteral("Character Index:"));
        QCOMPARE(stat1(form)->Text(0), QStringLiteral("Coordinates"));
        QCOMPARE(stat1(form)->Text(1), QStringLiteral("X, Y = 000, 000"));
        QCOMPARE(stat1(form)->Text(2), QStringLiteral("X, Y = $00, $00"));
        // Fixed panels, the last one stretching to the right edge.
        QCOMPARE(stat2(form)->Panel(1)->geometry().right(), 312);
        // The first panel takes 80 pixels and the second 100; the third runs from 180 to 312, the
        // last column of a window 313 wide.
        QCOMPARE(stat1(form)->Panel(1)->x(), 80);
        QCOMPARE(stat1(form)->Panel(2)->x(), 180);
        QCOMPARE(stat1(form)->Panel(2)->geometry().right(), 312);
    }

    void edgeMenuAtStart() {
        TWindow window = ShowWindow();
        const QList<QAction*> items = PopupMenu1(*window.Form)->actions();
        const QStringList captions = {"3D Volume Yes",  "Volume Color 0", "Volume Color 1",
                                      "Volume Color 2", "Volume Color 3", "Volume Color 4",
                                      "Add New Point"};
        QCOMPARE(items.size(), 7);
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(items[i]->text(), captions[i]);
            // Item 1, "Volume Color 0", is the only one checked at the start.
            QCOMPARE(items[i]->isChecked(), i == 1);
            // The first and last items can be chosen; the five colours between them are disabled
            // until the menu's state changes.
            QCOMPARE(items[i]->isEnabled(), i == 0 || i == 6);
        }
        // This menu has no fixed items; a right press on empty space fills it.
        QVERIFY(pm1(*window.Form)->actions().isEmpty());
    }

    // Each row names an action by its object name. The keys must agree with the ones written in
    // the tool tips of toolButtons_data.
    void shortcutKeys_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("open") << "actOpenFile" << QKeySequence(Qt::CTRL | Qt::Key_O);
        QTest::newRow("save") << "actSaveFile" << QKeySequence(Qt::CTRL | Qt::Key_S);
        QTest::newRow("save as") << "actSaveFileAs" << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S);
        QTest::newRow("undo") << "actUndo" << QKeySequence(Qt::CTRL | Qt::Key_U);
        QTest::newRow("redo") << "actRedo" << QKeySequence(Qt::CTRL | Qt::Key_R);
        QTest::newRow("mirror x") << "actMirrorByX" << QKeySequence(Qt::CTRL | Qt::Key_X);
        QTest::newRow("mirror y") << "actMirrorByY" << QKeySequence(Qt::CTRL | Qt::Key_Y);
        QTest::newRow("up") << "actShiftUp" << QKeySequence(Qt::SHIFT | Qt::Key_Up);
        QTest::newRow("down") << "actShiftDown" << QKeySequence(Qt::SHIFT | Qt::Key_Down);
        QTest::newRow("left") << "actShiftLeft" << QKeySequence(Qt::SHIFT | Qt::Key_Left);
        QTest::newRow("right") << "actShiftRight" << QKeySequence(Qt::SHIFT | Qt::Key_Right);
    }

    void shortcutKeys() {
        QFETCH(QString, name);
        QFETCH(QKeySequence, keys);
        TWindow window = ShowWindow();
        auto* action = window.Form->findChild<QAction*>(name);
        QVERIFY(action);
        QCOMPARE(action->shortcut(), keys);
        // A window shortcut works whichever child of the active window has the focus.
        QCOMPARE(action->shortcutContext(), Qt::WindowShortcut);
        // The action is enabled even where its tool button starts out disabled, so the keys do not
        // depend on the button.
        QVERIFY(action->isEnabled());
        // An action's shortcut works only once the action has been added to a widget, here the
        // form.
        QVERIFY(window.Form->actions().contains(action));
    }

    void markersStandOnTheirVertices() {
        // Includes both extremes of a signed byte. Vertices 1 and 2 belong to no polygon and must
        // still get markers.
        TCharacters table = MakeTable({MakeCharacter(
            {{0, 0}, {-128, -128}, {127, 127}, {10, -8}, {-1, 5}}, {MakePolygon({0, 3, 4})})});
        TWindow window = OpenWindow(table);
        TForm1& form = *window.Form;
        QCOMPARE(form.Markers().size(), size_t{5});
        // Each corner is the view's corner plus 128 plus the coordinate: (10, -8) gives 24 + 128 +
        // 10 = 162 and 29 + 128 - 8 = 149. Y grows downwards.
        const QPoint expected[] = {{152, 157}, {24, 29}, {279, 284}, {162, 149}, {151, 162}};
        for (size_t i = 0; i < 5; ++i) {
            TVertexMarker* marker = form.Markers()[i];
            QCOMPARE(marker->Index(), static_cast<int>(i));
            // The marker's top left corner, not its middle, lies on the vertex.
            QCOMPARE(marker->geometry(), QRect(expected[i], QSize(6, 6)));
            QVERIFY(marker->isVisible());
            // Above the view: the window finds the marker at its own corner.
            QCOMPARE(form.childAt(expected[i] + QPoint(2, 2)), marker);
        }
        // Every marker of the view lies below the tool bar and above the first buttons.
        QVERIFY(img1(form)->geometry().bottom() < btnShiftUp(form)->y());
        // The topmost marker starts at y 29, just below the bar's last row 28. The lowest one
        // covers rows 284 to 289, clear of the first buttons at 291.
        QVERIFY(img1(form)->y() >= tlb1(form)->geometry().bottom() + 1);
    }

    void markerLooksLikeACircle() {
        // A single vertex without polygons is enough to get a marker.
        TWindow window = OpenWindow(MakeTable({MakeCharacter({{0, 0}}, {})}));
        const QImage picture = window.Form->Markers().at(0)->grab().toImage();
        QCOMPARE(picture.size(), QSize(6, 6));
        // Two middle pixels must be white and one pixel on each of the four sides black. The
        // corners are left unchecked.
        QCOMPARE(QColor(picture.pixel(2, 2)), QColor(Qt::white));
        QCOMPARE(QColor(picture.pixel(3, 3)), QColor(Qt::white));
        QCOMPARE(QColor(picture.pixel(0, 2)), QColor(Qt::black));
        QCOMPARE(QColor(picture.pixel(2, 0)), QColor(Qt::black));
        QCOMPARE(QColor(picture.pixel(5, 3)), QColor(Qt::black));
        QCOMPARE(QColor(picture.pixel(3, 5)), QColor(Qt::black));
    }

    void markersFollowThePagedCharacter() {
        // The first character has more vertices than the second, so paging has to remove markers
        // as well as move them.
        std::vector<TCharacter> leading(2);
        leading[0] = MakeCharacter({{0, 0},
                                    {1, 1},
                                    {2, 2},
                                    {3, 3},
                                    {4, 4},
                                    {5, 5},
                                    {6, 6},
                                    {7, 7},
                                    {8, 8},
                                    {9, 9},
                                    {10, 10},
                                    {11, 11}},
                                   {MakePolygon({0, 5, 11})});
        leading[1] = MakeCharacter({{0, 0}, {20, 0}, {20, 20}, {0, 20}, {-9, -9}},
                                   {MakePolygon({0, 1, 2, 3})});
        TWindow window = OpenWindow(MakeTable(leading));
        TForm1& form = *window.Form;
        QCOMPARE(form.Markers().size(), size_t{12});
        // QPointer turns null when its object is deleted, so the test can tell a destroyed marker
        // from one that is merely hidden.
        const QPointer<TVertexMarker> old = form.Markers()[0];
        QTest::mouseClick(Next(form), Qt::LeftButton);
        QCOMPARE(form.Markers().size(), size_t{5});
        // Vertex 4 is (-9, -9), so its marker goes to (143, 148).
        QCOMPARE(form.Markers()[4]->pos(), QPoint(24 + 128 - 9, 29 + 128 - 9));
        // Deletion by deleteLater waits for a posted event, and that event is delivered here by
        // hand because the test does not return to the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(old.isNull());
        // Counts the widgets themselves, not the form's own list, so that a leftover marker of the
        // old character would be found.
        QCOMPARE(form.findChildren<TVertexMarker*>().size(), 5);
    }

    void pagingWrapsAndShowsIndexAndAddress() {
        const TCharacters table = MakeTable({});
        TWindow window = OpenWindow(table);
        TForm1& form = *window.Form;
        QCOMPARE(stat2(form)->Text(1), QStringLiteral("Character Index: 0x00"));
        QCOMPARE(stat2(form)->Text(0), Hex6(table[0].Address));
        // There are 26 characters, so stepping back from 0 wraps to 25, shown as 0x19, and Next
        // wraps to 0 again.
        QTest::mouseClick(Previous(form), Qt::LeftButton);
        QCOMPARE(form.Core().CurrentCharacter(), 25);
        QCOMPARE(stat2(form)->Text(1), QStringLiteral("Character Index: 0x19"));
        QCOMPARE(stat2(form)->Text(0), Hex6(table[25].Address));
        QTest::mouseClick(Next(form), Qt::LeftButton);
        QCOMPARE(form.Core().CurrentCharacter(), 0);
        // Ten steps lead to the first index with a hex letter, which shows that the text is
        // hexadecimal, in upper case and padded to two digits.
        for (int i = 0; i < 10; ++i)
            QTest::mouseClick(Next(form), Qt::LeftButton);
        QCOMPARE(stat2(form)->Text(1), QStringLiteral("Character Index: 0x0A"));
        // Addresses in this bank are below 0x100000: padded to six digits.
        QVERIFY(table[10].Address < 0x100000);
        QCOMPARE(stat2(form)->Text(0), Hex6(table[10].Address));
        // Checks the beginning against a fixed text, so that the result does not rest on Hex6
        // alone.
        QVERIFY(stat2(form)->Text(0).startsWith(QStringLiteral("Character Address: 0x04")));
    }

    // Without a file, paging still moves the index and wraps around; the address reads as zero and
    // no markers appear.
    void pagingBeforeAnyFile() {
        TWindow window = ShowWindow();
        TForm1& form = *window.Form;
        QTest::mouseClick(Next(form), Qt::LeftButton);
        QCOMPARE(stat2(form)->Text(1), QStringLiteral("Character Index: 0x01"));
        QCOMPARE(stat2(form)->Text(0), QStringLiteral("Character Address: 0x000000"));
        QVERIFY(form.Markers().empty());
        // The first press goes from 1 to 0, the second wraps to 25.
        QTest::mouseClick(Previous(form), Qt::LeftButton);
        QTest::mouseClick(Previous(form), Qt::LeftButton);
        QCOMPARE(stat2(form)->Text(1), QStringLiteral("Character Index: 0x19"));
    }

    void undoRedoButtonsFollowTheHistory() {
        TWindow window = OpenWindow(MakeTable({}));
        TForm1& form = *window.Form;
        QToolButton* undo = tlb1(form)->tbUndo;
        QToolButton* redo = tlb1(form)->tbRedo;
        QVERIFY(!undo->isEnabled() && !redo->isEnabled());
        const auto y0 = form.Core().Current().Points[0].Y;
        QTest::mouseClick(btnShiftUp(form), Qt::LeftButton);
        // Up means a smaller Y. The cast brings the int result back to a signed byte, so a value
        // of -128 would wrap to 127 as it does in the point.
        QCOMPARE(form.Core().Current().Points[0].Y, static_cast<int8_t>(y0 - 1));
        QVERIFY(undo->isEnabled() && !redo->isEnabled());
        QTest::mouseClick(undo, Qt::LeftButton);
        QCOMPARE(form.Core().Current().Points[0].Y, y0);
        QVERIFY(!undo->isEnabled() && redo->isEnabled());
        QTest::mouseClick(redo, Qt::LeftButton);
        QCOMPARE(form.Core().Current().Points[0].Y, static_cast<int8_t>(y0 - 1));
        QVERIFY(undo->isEnabled() && !redo->isEnabled());
        // The tool bar's own button makes a second edit. Undoing just that one leaves a step in
        // each direction, so both buttons are enabled.
        QTest::mouseClick(tlb1(form)->tbShiftUp, Qt::LeftButton);
        QTest::mouseClick(undo, Qt::LeftButton);
        QVERIFY(undo->isEnabled() && redo->isEnabled());
        QCOMPARE(form.Core().Current().Points[0].Y, static_cast<int8_t>(y0 - 1));
    }

    void undoAndRedoKeysWorkWhileTheirButtonsAreDisabled() {
        TWindow window = OpenWindow(MakeTable({}));
        TForm1& form = *window.Form;
        const auto x0 = form.Core().Current().Points[1].X;
        QTest::keyClick(&form, Qt::Key_X, Qt::ControlModifier);
        // A flip inverts the bits, which gives -x - 1: 30 becomes -31. This maps -128 to 127 and
        // back, so no coordinate overflows.
        QCOMPARE(form.Core().Current().Points[1].X, static_cast<int8_t>(~x0));
        // Disabled by hand although there is a step to undo; the key goes through the action and
        // must still work.
        tlb1(form)->tbUndo->setEnabled(false);
        QTest::keyClick(&form, Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(form.Core().Current().Points[1].X, x0);
        tlb1(form)->tbRedo->setEnabled(false);
        QTest::keyClick(&form, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(form.Core().Current().Points[1].X, static_cast<int8_t>(~x0));
        // At the end of the history they only show the character again.
        QTest::keyClick(&form, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(form.Core().Current().Points[1].X, static_cast<int8_t>(~x0));
        // The redo without a next step keeps all three markers of the character on show.
        QCOMPARE(form.Markers().size(), size_t{3});
    }

    void commandShortcutsIgnoreTheToolButtons() {
        TWindow window = OpenWindow(MakeTable({}));
        TForm1& form = *window.Form;
        // With all the tool buttons disabled, any change below can come only from the keys.
        for (QToolButton* button : tlb1(form)->Buttons())
            button->setEnabled(false);
        const TShortPoint p = form.Core().Current().Points[1];
        QTest::keyClick(&form, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(&form, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(&form, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(&form, Qt::Key_Y, Qt::ControlModifier);
        const TShortPoint q = form.Core().Current().Points[1];
        QCOMPARE(q.X, static_cast<int8_t>(p.X + 1));
        // The order matters: two shifts down come first and the flip last. A Y of 20 becomes 22
        // and then ~22 = -23.
        QCOMPARE(q.Y, static_cast<int8_t>(~static_cast<int8_t>(p.Y + 2)));
    }

    void shiftArrowIsTheShortcutNotTheNudge() {
        TWindow window = OpenWindow(
            MakeTable({MakeCharacter({{0, 0}, {40, 0}, {0, 40}}, {MakePolygon({0, 1, 2})})}));
        TForm1& form = *window.Form;
        // Gives the arrow keys a focused control to arrive at, so that the spy can tell whether
        // the window let them through.
        Next(form)->setFocus();
        TKeySpy spy;
        Next(form)->installEventFilter(&spy);

        // No marker held: a plain arrow key passes on to the focused control.
        QTest::keyClick(Next(form), Qt::Key_Up);
        QCOMPARE(spy.Presses, 1);

        // Holding marker 1: the arrow key nudges its vertex and goes no further.
        QTest::mousePress(form.Markers()[1], Qt::LeftButton, {}, QPoint(0, 0));
        QTest::keyClick(Next(form), Qt::Key_Up);
        // The count stays at 1 because the window used the key for the held vertex and did not
        // pass it on.
        QCOMPARE(spy.Presses, 1);
        // Only the held vertex moves; vertex 0 stays where it was.
        QCOMPARE(form.Core().Current().Points[1], (TShortPoint{40, -1}));
        QCOMPARE(form.Core().Current().Points[0], (TShortPoint{0, 0}));
        QCOMPARE(stat1(form)->Text(1), QStringLiteral("X, Y = 40, -1"));
        // The hex form shows each coordinate as a byte: 40 is $28 and -1 is $FF.
        QCOMPARE(stat1(form)->Text(2), QStringLiteral("X, Y = $28$FF"));

        // Shift with an arrow is the whole-character shift, also while a marker is held.
        QTest::keyClick(Next(form), Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(spy.Presses, 1);
        // All vertices move by one, so vertex 0 goes to -1 while the vertex already nudged goes
        // from -1 to -2.
        QCOMPARE(form.Core().Current().Points[0], (TShortPoint{0, -1}));
        QCOMPARE(form.Core().Current().Points[1], (TShortPoint{40, -2}));
        QTest::mouseRelease(form.Markers()[1], Qt::LeftButton, {}, QPoint(0, 0));
        // The release must end the drag, even after a shortcut was used while the marker was held.
        QVERIFY(!form.Interaction().Editor.DraggingVertex);
    }

    void pointerEventsReachTheSession() {
        TWindow window = OpenWindow(
            MakeTable({MakeCharacter({{0, 0}, {40, 0}, {0, 40}}, {MakePolygon({0, 1, 2})})}));
        TForm1& form = *window.Form;
        // A drag of marker 1 by the pointer: its corner jumps to the pointer.
        TVertexMarker* marker = form.Markers()[1];
        // Positions are relative to the marker. The grab at (2, 2) is not subtracted later, so the
        // corner lands on the pointer and does not keep its distance from it.
        QTest::mousePress(marker, Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseMove(marker, QPoint(7, 2));
        QTest::mouseRelease(marker, Qt::LeftButton, {}, QPoint(7, 2));
        // The vertex was at (40, 0), and the pointer's (7, 2) is added once, although both the
        // move and the release give that point.
        QCOMPARE(form.Core().Current().Points[1], (TShortPoint{47, 2}));
        // The marker follows its vertex: (24 + 175, 29 + 130) is (199, 159).
        QCOMPARE(marker->pos(), TForm1::ViewOrigin + QPoint(128 + 47, 128 + 2));
        // The drag is recorded in the history like an edit made by a button.
        QVERIFY(tlb1(form)->tbUndo->isEnabled());
        QCOMPARE(stat1(form)->Text(1), QStringLiteral("X, Y = 47, 2"));

        // A right press on empty space offers a new polygon there.
        QTest::mousePress(img1(form), Qt::RightButton, {}, QPoint(60, 200));
        // The menu is still visible after the press has returned, so showing it does not hold up
        // the test.
        QVERIFY(pm1(form)->isVisible());
        QCOMPARE(pm1(form)->actions().size(), 1);
        QCOMPARE(pm1(form)->actions()[0]->text(), QStringLiteral("Add New Polygon"));
        // An open popup menu takes the mouse and keyboard, so it is closed before the test goes
        // on.
        pm1(form)->hide();
        // The press is kept in pixels of the view, not in character coordinates, where the same
        // point would be (-68, 72).
        QCOMPARE(form.Interaction().Editor.LastMouseX, 60);
        QCOMPARE(form.Interaction().Editor.LastMouseY, 200);
    }
};

QTEST_MAIN(TMainWindowTest)
#include "main_window_test.moc"
