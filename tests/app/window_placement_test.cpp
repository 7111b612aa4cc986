// Where windows go on a screen, as plain geometry: a frame kept inside the screen, and a tool
// window placed beside the editor. Every rectangle below is worked out by hand.

#include <QtTest>

#include "app/window_placement.h"

using namespace WindowPlacement;

namespace {
// A 1024 x 768 screen and the editor centred on it at 1x, frame included.
const QRect Screen(0, 0, 1024, 768);
const QRect Centred(355, 153, 317, 465);
}  // namespace

class TWindowPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void keptInside_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("kept");
        QTest::newRow("inside stays") << Centred << Screen << Centred;
        QTest::newRow("past the right edge moves left just enough")
            << QRect(900, 100, 317, 465) << Screen << QRect(707, 100, 317, 465);
        QTest::newRow("past the bottom moves up just enough")
            << QRect(355, 400, 569, 717) << Screen << QRect(355, 51, 569, 717);
        QTest::newRow("title bar above the top comes down")
            << QRect(200, -15, 317, 465) << Screen << QRect(200, 0, 317, 465);
        QTest::newRow("left of a second screen")
            << QRect(1800, 10, 317, 465) << QRect(1920, 0, 1024, 768) << QRect(1920, 10, 317, 465);
        QTest::newRow("below a panel")
            << QRect(10, 5, 317, 465) << QRect(0, 30, 1024, 738) << QRect(10, 30, 317, 465);
        QTest::newRow("larger than the screen keeps its top-left inside")
            << QRect(-50, -40, 1081, 1229) << Screen << QRect(0, 0, 1081, 1229);
        QTest::newRow("larger, from the bottom right")
            << QRect(500, 600, 1081, 1229) << Screen << QRect(0, 0, 1081, 1229);
    }

    void keptInside() {
        QFETCH(QRect, frame);
        QFETCH(QRect, area);
        QFETCH(QRect, kept);
        QCOMPARE(KeptInside(frame, area), kept);
    }

    void besideEditor_data() {
        QTest::addColumn<QRect>("editor");
        QTest::addColumn<QSize>("tool");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("placed");
        // 672 + 280 <= 1024.
        QTest::newRow("fits right")
            << Centred << QSize(280, 360) << Screen << QRect(672, 153, 280, 360);
        // Right of 600 + 317 there are 107 pixels; left there are 600.
        QTest::newRow("fits left only")
            << QRect(600, 100, 317, 465) << QSize(280, 360) << Screen << QRect(320, 100, 280, 360);
        // Against the right edge it would cover 148 x 400 of the editor, against the left
        // 145 x 400, below 317 x 250, above 317 x 247: the left edge.
        QTest::newRow("fits neither, least cover on the left")
            << Centred << QSize(500, 400) << Screen << QRect(0, 153, 500, 400);
        // Mirrored: the editor at the left, the right edge covers least (93 x 400).
        QTest::newRow("fits neither, least cover on the right")
            << QRect(100, 153, 317, 465) << QSize(700, 400) << Screen << QRect(324, 153, 700, 400);
        // 846 x 788 is cut to 768 high; covering the editor whole wherever it goes, it takes
        // the first place, against the right edge, from the top.
        QTest::newRow("too tall is shrunk")
            << Centred << QSize(846, 788) << Screen << QRect(178, 0, 846, 768);
        QTest::newRow("too large both ways is the screen")
            << Centred << QSize(1200, 900) << Screen << Screen;
        // At the right, but moved up: 300 + 600 passes 768.
        QTest::newRow("right, moved up to fit")
            << QRect(355, 300, 317, 465) << QSize(280, 600) << Screen << QRect(672, 168, 280, 600);
        QTest::newRow("right on a second screen")
            << QRect(2275, 153, 317, 465) << QSize(280, 360) << QRect(1920, 0, 1024, 768)
            << QRect(2592, 153, 280, 360);
        // 2560 x 1440, the editor centred: the overview fits at its right whole.
        QTest::newRow("overview beside the editor on a large screen")
            << QRect(1123, 489, 317, 465) << QSize(850, 792) << QRect(0, 0, 2560, 1440)
            << QRect(1440, 489, 850, 792);
    }

    void besideEditor() {
        QFETCH(QRect, editor);
        QFETCH(QSize, tool);
        QFETCH(QRect, area);
        QFETCH(QRect, placed);
        const QRect place = BesideEditor(editor, tool, area);
        QCOMPARE(place, placed);
        QVERIFY(area.contains(place));
    }
};

QTEST_MAIN(TWindowPlacementTest)
#include "window_placement_test.moc"
