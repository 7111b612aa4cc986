// The zoomed view: its size and the controls below it, the exact blocks it draws, the zoom
// menu, keys and setting, the window kept inside screens of several sizes, and a table of gestures
// that must save the same bytes at zoom 1 and at zoom 3 (pointer positions divided by the zoom,
// rounded down).

#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "app/character_view.h"
#include "app/pointer_events.h"
#include "app/status_panels.h"
#include "app/tool_bar.h"
#include "app/vertex_marker.h"
#include "app_test_support.h"
#include "model/character_document.h"
#include "model/polygon_tables.h"
#include "pointer_test_support.h"

namespace {
// Polygon 0 (black) v0 v1 v2, polygon 1 (red) v3 v4 v5; v6 belongs to no polygon. View pixels:
// v0 (48, 48), v1 (108, 48), v2 (78, 108), v3 (168, 48), v4 (228, 48), v5 (198, 108),
// v6 (68, 188), v7 (4, 200).
TCharacter Figure() {
    return MakeCharacter({{-80, -80},
                          {-20, -80},
                          {-50, -20},
                          {40, -80},
                          {100, -80},
                          {70, -20},
                          {-60, 60},
                          {-124, 72}},
                         {MakePolygon({0, 1, 2}), MakePolygon({3, 4, 5, 7})});
}

// Drives a window at zoom K in view pixels: each is pressed k/2 into its k x k block, so
// rounding down is what brings it back.
class TZoomedUser {
public:
    explicit TZoomedUser(TForm1& Form) : FForm(Form), FPointer(&Form) {}

    QPoint Scaled(QPoint ViewPixel) const {
        const int k = FForm.Features().Zoom->Zoom();
        return ViewPixel * k + QPoint(k / 2, k / 2);
    }
    QPoint EdgePixel(QPoint Nominal, int Polygon) const {
        return ColourNear(img1(FForm)->Layer(), Nominal,
                          PolygonColors[static_cast<size_t>(Polygon)]);
    }
    void DragView(QPoint From, std::initializer_list<QPoint> Steps, Qt::KeyboardModifiers Mods) {
        FPointer.Press(img1(FForm), Scaled(From), Qt::LeftButton, Mods);
        for (QPoint step : Steps)
            FPointer.Move(img1(FForm), Scaled(From + step), Mods);
        FPointer.Release(Qt::LeftButton, Mods);
    }
    // Pressed at (3, 3) of marker V at zoom 1, moved to To of it, with arrow keys in between.
    void DragMarker(int V, QPoint To, std::initializer_list<Qt::Key> Nudges = {}) {
        QWidget* marker = FForm.Markers()[static_cast<size_t>(V)];
        FPointer.Press(marker, Scaled(QPoint(0, 0)));
        for (Qt::Key key : Nudges)
            FPointer.Key(key);
        if (To != QPoint(0, 0))
            FPointer.Move(marker, Scaled(To));
        FPointer.Release();
    }
    void ChooseOnView(QPoint ViewPixel, const QString& Item) {
        TMenuAnswer answer(Item);
        PressForMenu(FForm, answer, img1(FForm), Scaled(ViewPixel));
    }
    void ChooseOnMarker(int V, const QString& Item) {
        TMenuAnswer answer(Item);
        PressForMenu(FForm, answer, FForm.Markers()[static_cast<size_t>(V)], QPoint(1, 1));
    }

private:
    TForm1& FForm;
    TPointer FPointer;
};

using TGesture = std::function<void(TZoomedUser&)>;

const std::vector<std::pair<const char*, TGesture>>& Gestures() {
    static const std::vector<std::pair<const char*, TGesture>> gestures = {
        {"vertex drag",
         [](TZoomedUser& U) {
             U.DragMarker(5, {8, -5});
         }},
        {"vertex drag out of the view",
         [](TZoomedUser& U) {
             U.DragMarker(7, {-9, 3});
         }},
        {"vertex nudges",
         [](TZoomedUser& U) {
             U.DragMarker(2, {0, 0}, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Up});
         }},
        {"edge drag",
         [](TZoomedUser& U) {
             U.DragView(U.EdgePixel({78, 48}, 0), {{1, -2}, {4, -6}}, {});
         }},
        {"edge drag with Shift",
         [](TZoomedUser& U) {
             U.DragView(U.EdgePixel({78, 48}, 0), {{3, 2}, {7, 9}}, Qt::ShiftModifier);
         }},
        {"edge drag with Ctrl",
         [](TZoomedUser& U) {
             U.DragView(U.EdgePixel({198, 48}, 1), {{-3, 2}, {-7, 11}}, Qt::ControlModifier);
         }},
        {"3D volume from the edge menu",
         [](TZoomedUser& U) {
             U.ChooseOnView(U.EdgePixel({198, 48}, 1), QStringLiteral("3D Volume Yes"));
         }},
        {"point added where the edge menu opened",
         [](TZoomedUser& U) {
             U.ChooseOnView(U.EdgePixel({63, 78}, 0) + QPoint(0, 0),
                            QStringLiteral("Add New Point"));
         }},
        {"polygon added in empty space",
         [](TZoomedUser& U) {
             U.ChooseOnView({150, 201}, QStringLiteral("Add New Polygon"));
         }},
        {"point deleted from its marker menu",
         [](TZoomedUser& U) { U.ChooseOnMarker(6, QStringLiteral("Delete Point")); }},
        {"vertex detached from its marker menu",
         [](TZoomedUser& U) { U.ChooseOnMarker(3, QStringLiteral("Deattach Red Polygon")); }},
    };
    return gestures;
}

// Opens Figure() from a fresh file at zoom K, runs gesture G, saves with Ctrl+S and gives the
// saved bytes.
std::vector<uint8_t> SavedAfter(int K, size_t G, const QString& Folder) {
    const QString path = QStringLiteral("%1/zoom%2.smc").arg(Folder).arg(K);
    TWindow window = OpenWindowWith(path, MakeTable({Figure()}));
    TForm1& form = *window.Form;
    form.Features().Zoom->SetZoom(K);
    TZoomedUser user(form);
    Gestures()[G].second(user);
    TPointer(&form).Key(Qt::Key_S, Qt::ControlModifier);
    if (!window.Dialogs->Errors.isEmpty() || !window.Dialogs->Messages.isEmpty())
        qWarning("the gesture was refused");
    return ReadBytes(path);
}
}  // namespace

class TZoomTest : public QObject {
    Q_OBJECT

private slots:
    void init() { ClearSettings(); }
    void cleanup() { ClearSettings(); }

    void pointerPositionsRoundDown_data() {
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<int>("k");
        QTest::addColumn<QPoint>("pixel");
        QTest::newRow("1x as it is") << QPointF(5, 7) << 1 << QPoint(5, 7);
        QTest::newRow("3x block start") << QPointF(3, 6) << 3 << QPoint(1, 2);
        QTest::newRow("3x block end") << QPointF(5, 8) << 3 << QPoint(1, 2);
        QTest::newRow("3x left of the view") << QPointF(-1, -3) << 3 << QPoint(-1, -1);
        QTest::newRow("3x further left") << QPointF(-4, -6) << 3 << QPoint(-2, -2);
        QTest::newRow("4x last pixel") << QPointF(1023, 1020) << 4 << QPoint(255, 255);
        QTest::newRow("2x fraction") << QPointF(3.9, -0.5) << 2 << QPoint(1, -1);
    }

    void pointerPositionsRoundDown() {
        QFETCH(QPointF, at);
        QFETCH(int, k);
        QFETCH(QPoint, pixel);
        QCOMPARE(ViewPixelOf(at, k), pixel);
    }

    void layoutAtEveryZoom_data() {
        QTest::addColumn<int>("k");
        for (int k = 1; k <= TZoomController::MaxZoom; ++k)
            QTest::addRow("%dx", k) << k;
    }

    void layoutAtEveryZoom() {
        QFETCH(int, k);
        TWindow window = ShowWindow();
        TForm1& form = *window.Form;
        // The original places, by hand: the zoom moves them down by 256 (k - 1), and the
        // buttons right by half that, centred under the view as at 1x.
        const std::vector<std::pair<QWidget*, QRect>> below = {
            {btnShiftUp(form), {24, 291, 120, 25}},   {btnShiftDown(form), {160, 291, 120, 25}},
            {btnShiftLeft(form), {24, 322, 120, 25}}, {btnShiftRight(form), {160, 322, 120, 25}},
            {btnFlipByX(form), {24, 353, 120, 25}},   {btnFlipByY(form), {160, 350, 120, 25}},
            {Previous(form), {24, 384, 120, 25}},     {Next(form), {160, 381, 120, 25}},
        };
        form.Features().Zoom->SetZoom(k);
        const int grow = 256 * (k - 1);
        QCOMPARE(form.Features().Zoom->Zoom(), k);
        QCOMPARE(form.size(), QSize(313 + grow, 461 + grow));
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QCOMPARE(img1(form)->geometry(), QRect(24, 29, 256 * k, 256 * k));
        for (const auto& [widget, original] : below)
            QCOMPARE(widget->geometry(), original.translated(grow / 2, grow));
        // The block's middle is the view's.
        QCOMPARE(btnShiftUp(form)->x() + (Next(form)->geometry().right() + 1),
                 img1(form)->x() + img1(form)->geometry().right() + 1);
        QCOMPARE(stat2(form)->geometry(), QRect(0, 423 + grow, 313 + grow, 19));
        QCOMPARE(stat1(form)->geometry(), QRect(0, 442 + grow, 313 + grow, 19));
        QCOMPARE(tlb1(form)->width(), form.width());
        QCOMPARE(tlb1(form)->tbMore->x(), form.width() - 23 - 4);
        QCOMPARE(tlb1(form)->tbShiftRight->x(), 254);
        // Back to 1x: everything where it was.
        form.Features().Zoom->SetZoom(1);
        QCOMPARE(form.size(), QSize(313, 461));
        for (const auto& [widget, original] : below)
            QCOMPARE(widget->geometry(), original);
        QCOMPARE(tlb1(form)->tbMore->x(), 313 - 27);
    }

    void markersSitAtScaledVertices() {
        QTemporaryDir dir;
        TWindow window =
            OpenWindowWith(dir.filePath(QStringLiteral("m.smc")), MakeTable({Figure()}));
        TForm1& form = *window.Form;
        form.Features().Zoom->SetZoom(3);
        // v0 (-80, -80) is view pixel (48, 48); v7 (-124, 72) is (4, 200).
        QCOMPARE(form.Markers()[0]->pos(), TForm1::ViewOrigin + QPoint(144, 144));
        QCOMPARE(form.Markers()[7]->pos(), TForm1::ViewOrigin + QPoint(12, 600));
        QCOMPARE(form.Markers()[0]->size(), QSize(6, 6));
    }

    void zoomedViewIsTheOneXPictureInBlocks_data() {
        QTest::addColumn<int>("k");
        QTest::newRow("2x") << 2;
        QTest::newRow("3x") << 3;
        QTest::newRow("4x") << 4;
    }

    void zoomedViewIsTheOneXPictureInBlocks() {
        QFETCH(int, k);
        QTemporaryDir dir;
        TWindow window =
            OpenWindowWith(dir.filePath(QStringLiteral("v.smc")), MakeTable({Figure()}));
        TForm1& form = *window.Form;
        form.Features().Zoom->SetZoom(k);
        const QImage shown = img1(form)->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage oneX = img1(form)->Composed().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), QSize(256 * k, 256 * k));
        // Each view pixel is a k x k block of one 1x pixel: compared pixel by pixel.
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                differing += shown.pixel(x, y) != oneX.pixel(x / k, y / k);
        QCOMPARE(differing, 0);
        // The picture drawn is still the 1x one.
        QCOMPARE(img1(form)->Layer().size(), QSize(256, 256));
    }

    void coordinatesNameTheViewPixel() {
        QTemporaryDir dir;
        TWindow window =
            OpenWindowWith(dir.filePath(QStringLiteral("c.smc")), MakeTable({Figure()}));
        TForm1& form = *window.Form;
        form.Features().Zoom->SetZoom(3);
        TPointer pointer(&form);
        // Screen (302, 152) of the view at 3x is view pixel (100, 50): X = -28, Y = -78.
        pointer.Move(img1(form), QPoint(302, 152));
        QCOMPARE(stat1(form)->Text(1), QStringLiteral("X, Y = -28, -78"));
        QCOMPARE(stat1(form)->Text(2), QStringLiteral("X, Y = $E4$B2"));
        // The last pixel of a block still names the same view pixel.
        pointer.Move(img1(form), QPoint(300, 150));
        QCOMPARE(stat1(form)->Text(1), QStringLiteral("X, Y = -28, -78"));
    }

    void gesturesSaveTheSameBytesAtZoomOneAndThree_data() {
        QTest::addColumn<int>("gesture");
        for (size_t g = 0; g < Gestures().size(); ++g)
            QTest::newRow(Gestures()[g].first) << static_cast<int>(g);
    }

    void gesturesSaveTheSameBytesAtZoomOneAndThree() {
        QFETCH(int, gesture);
        QTemporaryDir dir;
        const std::vector<uint8_t> original = ImageWith(MakeTable({Figure()}));
        const std::vector<uint8_t> atOne = SavedAfter(1, static_cast<size_t>(gesture), dir.path());
        const std::vector<uint8_t> atThree =
            SavedAfter(3, static_cast<size_t>(gesture), dir.path());
        QCOMPARE(atOne.size(), original.size());
        QVERIFY2(atOne != original, "the gesture changed nothing");
        QVERIFY(atThree == atOne);
    }

    void zoomMenuAndKeys() {
        // 4x, 1081 x 1229, needs a screen taller than 1200.
        TWindow window = ShowWindowOn({0, 0, 2560, 1440});
        TForm1& form = *window.Form;
        TPointer pointer(&form);
        QCOMPARE(ZoomMenu(form)->title(), QStringLiteral("Zoom"));
        QVERIFY(MoreMenu(form)->actions().contains(ZoomMenu(form)->menuAction()));
        QVERIFY(ZoomItems(form)[0]->isChecked());
        pointer.Key(Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(form.Features().Zoom->Zoom(), 2);
        pointer.Key(Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(form.Features().Zoom->Zoom(), 3);
        QVERIFY(ZoomItems(form)[2]->isChecked());
        pointer.Key(Qt::Key_Plus, Qt::ControlModifier);
        pointer.Key(Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(form.Features().Zoom->Zoom(), 4);  // no further than 4x
        pointer.Key(Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(form.Features().Zoom->Zoom(), 3);
        pointer.Key(Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(form.Features().Zoom->Zoom(), 1);
        pointer.Key(Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(form.Features().Zoom->Zoom(), 1);
        ZoomItems(form)[1]->trigger();
        QCOMPARE(form.Features().Zoom->Zoom(), 2);
        QCOMPARE(form.size(), QSize(569, 717));
    }

    void zoomIsRememberedAcrossRuns() {
        {
            TWindow window = ShowWindow();
            ZoomItems(*window.Form)[2]->trigger();
        }
        TWindow again = ShowWindow();
        QCOMPARE(again.Form->Features().Zoom->Zoom(), 3);
        QCOMPARE(img1(*again.Form)->width(), 768);
        QVERIFY(ZoomItems(*again.Form)[2]->isChecked());
    }

    void foreignZoomSettingsFallBackToOneX_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("zero") << QVariant(0);
        QTest::newRow("five") << QVariant(5);
        QTest::newRow("negative") << QVariant(-3);
        QTest::newRow("text") << QVariant(QStringLiteral("huge"));
    }

    void foreignZoomSettingsFallBackToOneX() {
        QFETCH(QVariant, stored);
        QSettings().setValue(QStringLiteral("view/zoom"), stored);
        TWindow window = ShowWindow();
        QCOMPARE(window.Form->Features().Zoom->Zoom(), 1);
        QCOMPARE(window.Form->size(), QSize(313, 461));
    }

    // Sizes at 1x to 4x: 313 x 461, 569 x 717, 825 x 973, 1081 x 1229 (no frame offscreen).
    void zoomsOfferedAreThoseTheScreenHolds_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<int>("largest");
        QTest::newRow("2560x1440 holds all") << QRect(0, 0, 2560, 1440) << 4;
        QTest::newRow("1600x1200 stops at 3x") << QRect(0, 0, 1600, 1200) << 3;
        QTest::newRow("1920x1080 stops at 3x") << QRect(0, 0, 1920, 1080) << 3;
        QTest::newRow("1024x768 stops at 2x") << QRect(0, 0, 1024, 768) << 2;
        QTest::newRow("1024x768 less a 30-pixel panel") << QRect(0, 30, 1024, 738) << 2;
        QTest::newRow("1366x700 holds 1x only") << QRect(0, 0, 1366, 700) << 1;
        QTest::newRow("800x600 holds 1x only") << QRect(0, 0, 800, 600) << 1;
        QTest::newRow("second screen 1024x768") << QRect(1920, 0, 1024, 768) << 2;
        QTest::newRow("too narrow for 3x") << QRect(0, 0, 800, 1600) << 2;
    }

    void zoomsOfferedAreThoseTheScreenHolds() {
        QFETCH(QRect, screen);
        QFETCH(int, largest);
        TWindow window = ShowWindowOn(screen);
        TForm1& form = *window.Form;
        const std::vector<QAction*> items = ZoomItems(form);
        for (int k = 1; k <= TZoomController::MaxZoom; ++k)
            QCOMPARE(items[static_cast<size_t>(k - 1)]->isEnabled(), k <= largest);
        // Ctrl+Plus climbs to the largest and stops there, the window inside at every step.
        for (int press = 0; press < TZoomController::MaxZoom; ++press) {
            QTest::keyClick(&form, Qt::Key_Plus, Qt::ControlModifier);
            QVERIFY2(screen.contains(form.frameGeometry()),
                     qPrintable(QStringLiteral("at %1x").arg(form.Features().Zoom->Zoom())));
        }
        QCOMPARE(form.Features().Zoom->Zoom(), largest);
        QCOMPARE(form.size(), QSize(313 + 256 * (largest - 1), 461 + 256 * (largest - 1)));
        QVERIFY(items[static_cast<size_t>(largest - 1)]->isChecked());
        // A zoom the screen does not hold is not in the menu a user opens.
        if (largest < TZoomController::MaxZoom) {
            QVERIFY(!ChooseFromButtonMenu(
                form, tlb1(form)->tbMore,
                {QStringLiteral("Zoom"), QStringLiteral("%1x").arg(largest + 1)}));
            QCOMPARE(form.Features().Zoom->Zoom(), largest);
        }
        // Every zoom it holds is, and keeps the window inside.
        for (int k = largest; k >= 1; --k) {
            QVERIFY(ChooseFromButtonMenu(form, tlb1(form)->tbMore,
                                         {QStringLiteral("Zoom"), QStringLiteral("%1x").arg(k)}));
            QCOMPARE(form.Features().Zoom->Zoom(), k);
            QVERIFY(screen.contains(form.frameGeometry()));
        }
    }

    // Centred at start as the window always was (the middle pixel of the screen less that of
    // the window, 156 x 230), worked out by hand; at the largest zoom its frame's bottom
    // passes the screen's, and the window moves up just enough.
    void aZoomMovesTheWindowAsLittleAsNeeded_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QPoint>("atOne");
        QTest::newRow("1600x1200") << QRect(0, 0, 1600, 1200) << QPoint(799 - 156, 599 - 230);
        QTest::newRow("second screen 1024x768")
            << QRect(1920, 0, 1024, 768) << QPoint(1920 + 511 - 156, 383 - 230);
        QTest::newRow("1024x768 below a panel")
            << QRect(0, 30, 1024, 738) << QPoint(511 - 156, 30 + 368 - 230);
    }

    void aZoomMovesTheWindowAsLittleAsNeeded() {
        QFETCH(QRect, screen);
        QFETCH(QPoint, atOne);
        TWindow window = ShowWindowOn(screen);
        TForm1& form = *window.Form;
        QCOMPARE(form.pos(), atOne);
        for (int press = 0; press < TZoomController::MaxZoom; ++press)
            QTest::keyClick(&form, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(form.x(), atOne.x());
        QCOMPARE(form.frameGeometry().bottom(), screen.bottom());
        const QPoint atLargest = form.pos();
        // Smaller again, the window stays where it is: it is inside already.
        QTest::keyClick(&form, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(form.pos(), atLargest);
        QTest::keyClick(&form, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(form.pos(), atLargest);
        QCOMPARE(form.size(), QSize(313, 461));
    }

    void atOneXNothingMoves() {
        TWindow window = ShowWindowOn({0, 0, 1024, 768});
        TForm1& form = *window.Form;
        // Centred as the window always was.
        QCOMPARE(form.pos(), QPoint(511 - 156, 383 - 230));
        form.move(10, 300);
        for (const Qt::Key key : {Qt::Key_0, Qt::Key_Minus})
            QTest::keyClick(&form, key, Qt::ControlModifier);
        QCOMPARE(form.pos(), QPoint(10, 300));
        QCOMPARE(form.Features().Zoom->Zoom(), 1);
    }

    // Closed at 4x on a 1200-pixel screen, the window once came back with its title bar above
    // the screen (y = -15), and Actual Size left it there.
    void aWindowAboveTheScreenComesBackWithAZoom() {
        TWindow window = ShowWindowOn({0, 0, 1600, 1200});
        TForm1& form = *window.Form;
        form.move(200, -15);
        QTest::keyClick(&form, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(form.pos(), QPoint(200, 0));
        form.move(1500, 1100);
        QTest::keyClick(&form, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(form.frameGeometry().bottomRight(), QPoint(1599, 1199));
        QCOMPARE(form.size(), QSize(569, 717));
    }

    void aRememberedZoomTheScreenCannotHoldIsReducedAtStart_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<int>("shown");
        QTest::newRow("4x on 1024x768 is 2x") << 4 << QRect(0, 0, 1024, 768) << 2;
        QTest::newRow("4x on 1600x1200 is 3x") << 4 << QRect(0, 0, 1600, 1200) << 3;
        QTest::newRow("3x on 1366x700 is 1x") << 3 << QRect(0, 0, 1366, 700) << 1;
        QTest::newRow("2x on 1024x768 stays") << 2 << QRect(0, 0, 1024, 768) << 2;
        QTest::newRow("4x on 2560x1440 stays") << 4 << QRect(0, 0, 2560, 1440) << 4;
    }

    void aRememberedZoomTheScreenCannotHoldIsReducedAtStart() {
        QFETCH(int, stored);
        QFETCH(QRect, screen);
        QFETCH(int, shown);
        QSettings().setValue(QStringLiteral("view/zoom"), stored);
        TWindow window = ShowWindowOn(screen);
        TForm1& form = *window.Form;
        QCOMPARE(form.Features().Zoom->Zoom(), shown);
        QCOMPARE(img1(form)->width(), 256 * shown);
        QVERIFY(ZoomItems(form)[static_cast<size_t>(shown - 1)]->isChecked());
        QVERIFY(screen.contains(form.frameGeometry()));
        // Centred in the screen.
        QCOMPARE(form.pos(), screen.center() - form.rect().center());
    }

    // A screen too small even for 1x keeps the title bar on it.
    void aScreenSmallerThanTheWindowKeepsItsTitleBar() {
        QSettings().setValue(QStringLiteral("view/zoom"), 2);
        TWindow window = ShowWindowOn({0, 20, 640, 400});
        TForm1& form = *window.Form;
        QCOMPARE(form.Features().Zoom->Zoom(), 1);
        QCOMPARE(form.pos(), QPoint(319 - 156, 20));
        form.move(-50, -40);
        QTest::keyClick(&form, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(form.pos(), QPoint(0, 20));
    }

    // The window gone to a larger screen: Ctrl+Plus goes on at once, without the menu.
    void zoomInFollowsTheScreenTheWindowGoesTo() {
        TWindow window = ShowWindowOn({0, 0, 1024, 768});
        TForm1& form = *window.Form;
        QTest::keyClick(&form, Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(&form, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(form.Features().Zoom->Zoom(), 2);
        window.Dialogs->Screen = QRect(1024, 0, 1920, 1080);
        form.move(1100, 0);
        // What the window system sends the window as it crosses to the other screen.
        QEvent crossed(QEvent::ScreenChangeInternal);
        QApplication::sendEvent(&form, &crossed);
        QTest::keyClick(&form, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(form.Features().Zoom->Zoom(), 3);
        QVERIFY(window.Dialogs->Screen.contains(form.frameGeometry()));
    }

    // The window gone to a smaller screen: the menu offers what that one holds.
    void theMenuFollowsTheScreenTheWindowIsOn() {
        TWindow window = ShowWindowOn({0, 0, 1600, 1200});
        TForm1& form = *window.Form;
        QVERIFY(ZoomItems(form)[2]->isEnabled());
        window.Dialogs->Screen = QRect(1600, 0, 1024, 768);
        form.move(1700, 100);
        QVERIFY(!ChooseFromButtonMenu(form, tlb1(form)->tbMore,
                                      {QStringLiteral("Zoom"), QStringLiteral("3x")}));
        QVERIFY(!ZoomItems(form)[2]->isEnabled());
        QVERIFY(ChooseFromButtonMenu(form, tlb1(form)->tbMore,
                                     {QStringLiteral("Zoom"), QStringLiteral("2x")}));
        QCOMPARE(form.Features().Zoom->Zoom(), 2);
        QCOMPARE(form.x(), 1700);
        QCOMPARE(form.frameGeometry().bottom(), 767);
    }
};

QTEST_MAIN(TZoomTest)
#include "zoom_test.moc"
