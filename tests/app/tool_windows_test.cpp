// The tool windows (Characters, History, Bank Map) as they open on screens of several sizes:
// beside the editor, inside the screen and sized to fit it, and back where the user last put
// them, kept inside the screen.

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "app/bank_map_controller.h"
#include "app/overview_window.h"
#include "app_test_support.h"
#include "pointer_test_support.h"

namespace {
// The More menu's item of each tool window, and its window's object name.
struct TTool {
    const char* Item;
    const char* Name;
};
const TTool History{"History", "HistoryWindow"};
const TTool Overview{"Characters", "Overview"};
const TTool BankMap{"Bank Map", "BankMap"};

// Opens Tool from the More menu as a user does and gives its window, shown.
QWidget* Open(TForm1& Form, const TTool& Tool) {
    if (!ChooseFromButtonMenu(Form, tlb1(Form)->tbMore, {QString::fromLatin1(Tool.Item)}))
        qWarning("the More menu has no %s", Tool.Item);
    auto* window = Form.findChild<QWidget*>(QLatin1String(Tool.Name));
    if (!window || !QTest::qWaitForWindowExposed(window))
        qFatal("%s did not open", Tool.Name);
    // Whatever its layout does after the show, before the test looks.
    QCoreApplication::sendPostedEvents();
    return window;
}

// History opened from the More menu with Position and Size in the settings as where it was.
QWidget* HistoryRemembering(TForm1& Form, const QVariant& Position, const QVariant& Size) {
    QSettings().setValue(QStringLiteral("windows/HistoryWindow/position"), Position);
    QSettings().setValue(QStringLiteral("windows/HistoryWindow/size"), Size);
    return Open(Form, History);
}

// A window with an image open, on Screen.
TWindow EditorOn(const QRect& Screen, const QTemporaryDir& Folder) {
    TWindow window = ShowWindowOn(Screen);
    const QString path = Folder.filePath(QStringLiteral("tools.smc"));
    if (!WriteBytes(path, ImageWith(MakeTable({}))) || !window.Form->OpenFile(path))
        qFatal("cannot open the test image");
    return window;
}
}  // namespace

class TToolWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { ClearSettings(); }
    void cleanup() { ClearSettings(); }

    // The editor centred at 1x; its frame (2 pixels a side offscreen) 317 x 465.
    void historyOpensAtTheEditorsRight() {
        QTemporaryDir dir;
        TWindow window = EditorOn({0, 0, 1024, 768}, dir);
        TForm1& form = *window.Form;
        const QRect editor = form.frameGeometry();
        QCOMPARE(editor, QRect(355, 153, 317, 465));
        const QPoint editorAt = form.pos();
        QWidget* history = Open(form, History);
        QCOMPARE(history->pos(), QPoint(672, 153));
        QCOMPARE(history->size(), QSize(280, 360));
        QVERIFY(!history->frameGeometry().intersects(editor));
        // The editor itself did not move.
        QCOMPARE(form.pos(), editorAt);
    }

    void historyOpensAtTheLeftWhenTheRightHasNoRoom() {
        QTemporaryDir dir;
        TWindow window = EditorOn({0, 0, 1024, 768}, dir);
        TForm1& form = *window.Form;
        form.move(700, 100);
        QWidget* history = Open(form, History);
        // 700 less the history's frame, 284 wide.
        QCOMPARE(history->pos(), QPoint(416, 100));
        QVERIFY(!history->frameGeometry().intersects(form.frameGeometry()));
    }

    // Tool windows of every size open inside the screen, sized down to fit it, and beside the
    // editor when there is room.
    void toolWindowsFitTheScreen_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QString>("tool");
        QTest::addColumn<bool>("beside");
        const std::pair<const char*, QRect> screens[] = {
            {"1024x768", {0, 0, 1024, 768}},
            {"1024x768 below a panel", {0, 30, 1024, 738}},
            {"1600x1200", {0, 0, 1600, 1200}},
            {"2560x1440", {0, 0, 2560, 1440}},
        };
        // Beside an editor centred at 1x, History (284 wide) has room on every screen; the
        // overview (850 x 792 whole) and the bank map (wider than its 640-pixel map) on 2560 x 1440
        // only.
        for (const auto& [name, screen] : screens) {
            QTest::addRow("Characters on %s", name)
                << screen << "Characters" << (screen.width() > 2000);
            QTest::addRow("History on %s", name) << screen << "History" << true;
            QTest::addRow("Bank Map on %s", name)
                << screen << "Bank Map" << (screen.width() > 2000);
        }
    }

    void toolWindowsFitTheScreen() {
        QFETCH(QRect, screen);
        QFETCH(QString, tool);
        QFETCH(bool, beside);
        QTemporaryDir dir;
        TWindow window = EditorOn(screen, dir);
        TForm1& form = *window.Form;
        const QByteArray item = tool.toLatin1();
        const TTool& which = tool == QLatin1String("History")      ? History
                             : tool == QLatin1String("Characters") ? Overview
                                                                   : BankMap;
        QWidget* opened = Open(form, which);
        QVERIFY2(screen.contains(opened->frameGeometry()),
                 qPrintable(QStringLiteral("%1 x %2 at %3, %4")
                                .arg(opened->frameGeometry().width())
                                .arg(opened->frameGeometry().height())
                                .arg(opened->x())
                                .arg(opened->y())));
        QCOMPARE(!opened->frameGeometry().intersects(form.frameGeometry()), beside);
        // The bank map placed at the size its 640-pixel-wide map gives it, not an empty one's.
        if (&which == &BankMap)
            QVERIFY(opened->width() >= 640);
        QVERIFY(screen.contains(form.frameGeometry()));
    }

    void theOverviewScrollsWhenSizedDown() {
        QTemporaryDir dir;
        TWindow window = EditorOn({0, 0, 1024, 768}, dir);
        TOverviewWindow* overview = nullptr;
        Open(*window.Form, Overview);
        overview = window.Form->Features().Overview->Window();
        QCOMPARE(overview->frameGeometry().height(), 768);
        // The last row is still there to scroll to.
        QVERIFY(overview->Thumbnail(25)->isVisibleTo(overview));
        auto* scroll = overview->findChild<QAbstractScrollArea*>();
        QVERIFY(scroll);
        QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
    }

    // Moved and resized by the user, History comes back there in the next run.
    void whereTheUserPutsAToolWindowIsRemembered() {
        QTemporaryDir dir;
        {
            TWindow window = EditorOn({0, 0, 1600, 1200}, dir);
            QWidget* history = Open(*window.Form, History);
            history->move(40, 60);
            history->resize(300, 500);
            QTRY_COMPARE(QSettings().value(QStringLiteral("windows/HistoryWindow/size")).toSize(),
                         QSize(300, 500));
        }
        TWindow again = EditorOn({0, 0, 1600, 1200}, dir);
        QWidget* history = Open(*again.Form, History);
        QCOMPARE(history->pos(), QPoint(40, 60));
        QCOMPARE(history->size(), QSize(300, 500));
    }

    // A place remembered on another screen, or one the screen cannot hold: the tool window
    // comes back inside the screen, moved as little as needed and sized down to fit.
    void aRememberedPlaceIsKeptInsideTheScreen_data() {
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("frame");
        // Frames are 4 pixels wider and higher than what they hold.
        QTest::newRow("on a screen gone at the right")
            << QPoint(3000, 100) << QSize(300, 400) << QRect(720, 100, 304, 404);
        QTest::newRow("title bar above the top")
            << QPoint(100, -15) << QSize(300, 400) << QRect(100, 0, 304, 404);
        QTest::newRow("taller than the screen")
            << QPoint(100, 200) << QSize(300, 900) << QRect(100, 0, 304, 768);
        QTest::newRow("inside stays")
            << QPoint(30, 40) << QSize(300, 400) << QRect(30, 40, 304, 404);
    }

    void aRememberedPlaceIsKeptInsideTheScreen() {
        QFETCH(QPoint, position);
        QFETCH(QSize, size);
        QFETCH(QRect, frame);
        QTemporaryDir dir;
        TWindow window = EditorOn({0, 0, 1024, 768}, dir);
        QCOMPARE(HistoryRemembering(*window.Form, position, size)->frameGeometry(), frame);
    }

    // What the settings file holds is not trusted: anything but a point and a sensible size
    // opens the window beside the editor.
    void foreignPlacesAreIgnored_data() {
        QTest::addColumn<QVariant>("position");
        QTest::addColumn<QVariant>("size");
        QTest::newRow("text") << QVariant(QStringLiteral("left")) << QVariant(QSize(300, 400));
        QTest::newRow("no size") << QVariant(QPoint(10, 10)) << QVariant();
        QTest::newRow("empty size") << QVariant(QPoint(10, 10)) << QVariant(QSize(0, 400));
        QTest::newRow("negative size") << QVariant(QPoint(10, 10)) << QVariant(QSize(-5, -5));
        QTest::newRow("far away") << QVariant(QPoint(-2000000, 10)) << QVariant(QSize(300, 400));
        QTest::newRow("huge") << QVariant(QPoint(10, 10)) << QVariant(QSize(3000000, 400));
    }

    void foreignPlacesAreIgnored() {
        QFETCH(QVariant, position);
        QFETCH(QVariant, size);
        QTemporaryDir dir;
        TWindow window = EditorOn({0, 0, 1024, 768}, dir);
        QWidget* history = HistoryRemembering(*window.Form, position, size);
        QCOMPARE(history->pos(), QPoint(672, 153));
        QCOMPARE(history->size(), QSize(280, 360));
    }
};

QTEST_MAIN(TToolWindowsTest)
#include "tool_windows_test.moc"
