// The window's pictures: the More menu's "Export Picture...", "Export Sheet..." and
// "Characters", the overview following clicks, edits, undo and paging, and Page Down / Page Up.

#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "app/character_view.h"
#include "app/overview_window.h"
#include "app/status_panels.h"
#include "app/tool_bar.h"
#include "model/character_document.h"
#include "picture_test_support.h"
#include "pointer_test_support.h"
#include "render/view_picture.h"

namespace {
// Compared word for word, line break included, and expected from both export items.
const QString NoImage =
    QStringLiteral("No ROM file is open, so there is nothing to export.\nOpen a ROM file first.");

// Chooses Item from the tool bar's More menu with the pointer, as a user does.
QStringList ChooseMore(TWindow& Window, const QString& Item) {
    // The answer has to be in place before the click, because the menu is shown and answered while
    // the click is being handled; Shown is read right after it. An empty Item serves callers that
    // want just the list of texts.
    TMenuAnswer answer(Item);
    QTest::mouseClick(tlb1(*Window.Form)->tbMore, Qt::LeftButton);
    if (answer.Shown == 0)
        qWarning("the More menu did not show");
    // Makes the form ready for input again, so that a test can go on clicking after the menu has
    // closed.
    ReactivateAfterMenu(*Window.Form);
    return answer.Texts();
}

// Call this after "Characters" has been chosen: the overview window is dereferenced without a
// check.
QImage Thumbnail(const TWindow& Window, int N) {
    return Window.Form->Features().Overview->Window()->Thumbnail(N)->Picture();
}

// The thumbnail of a character, worked out from the view: its picture at half size.
QImage ExpectedThumbnail(const TCharacter& Character) {
    // The comparison is pixel for pixel, so the scaling mode matters as much as the size: a
    // thumbnail scaled without smoothing would not match.
    return CharacterImage(Character).scaled(TThumbnail::PictureSize, TThumbnail::PictureSize,
                                            Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Returns a list rather than the first hit, so a comparison with one number also fails when two
// thumbnails are highlighted at once.
QList<int> Highlighted(const TWindow& Window) {
    QList<int> current;
    for (int i = 0; i < CharacterCount; ++i)
        if (Window.Form->Features().Overview->Window()->Thumbnail(i)->IsCurrent())
            current << i;
    return current;
}
}  // namespace

// Each test opens its own window, so no selection, edit or dialog record carries over. Where there
// is a temporary folder it is declared before the window, and so is removed after the window is
// gone. The window's Dialogs object stands in for the user: it records messages, errors and export
// titles, and hands out the answers queued in ExportAnswers.
class TPictureWindowTest : public QObject {
    Q_OBJECT

private slots:
    void moreMenuOffersTheNewItems() {
        TWindow window = ShowWindow();
        // The whole list is compared in order, so adding, renaming or moving a menu item means
        // changing it here too. A QString() entry marks a place where the menu has an entry
        // without text.
        QCOMPARE(ChooseMore(window, QString()),
                 QStringList({QStringLiteral("Export Picture..."),
                              QStringLiteral("Export Sheet..."),
                              QStringLiteral("Characters"),
                              QStringLiteral("Bank Map"),
                              QStringLiteral("History"),
                              QStringLiteral("Copy Character"),
                              QStringLiteral("Paste Character"),
                              QStringLiteral("Recover Unsaved Changes"),
                              QString(),
                              QStringLiteral("Create Patch..."),
                              QString(),
                              QStringLiteral("Fix internal checksum on save"),
                              QStringLiteral("Keep a backup when saving"),
                              QStringLiteral("Open Recent"),
                              QStringLiteral("Zoom"),
                              QString(),
                              QStringLiteral("Rotate..."),
                              QStringLiteral("Scale..."),
                              QString(),
                              QStringLiteral("Reference Picture..."),
                              QStringLiteral("Reference Opacity"),
                              QStringLiteral("Hide Reference Picture"),
                              QStringLiteral("Clear Reference Picture"),
                              QStringLiteral("Keyboard Shortcuts")}));
    }

    void exportWithoutAnImageSaysSo_data() {
        QTest::addColumn<QString>("item");
        QTest::newRow("picture") << QStringLiteral("Export Picture...");
        QTest::newRow("sheet") << QStringLiteral("Export Sheet...");
    }
    // ShowWindow leaves the window without a ROM. The message must come once, and the export
    // dialog must not be asked for at all, which the empty list of titles shows.
    void exportWithoutAnImageSaysSo() {
        QFETCH(QString, item);
        TWindow window = ShowWindow();
        ChooseMore(window, item);
        QCOMPARE(window.Dialogs->Messages, QStringList{NoImage});
        QCOMPARE(window.Dialogs->ExportTitles, QStringList());
    }

    void exportPictureIsWhatTheViewShows_data() {
        QTest::addColumn<int>("character");
        QTest::addColumn<int>("scale");
        // The rows pair the awkward characters with different scales, so that both the drawing and
        // the enlargement are covered.
        QTest::newRow("damaged, scale 1") << int(DamagedCase) << 1;
        QTest::newRow("twelve polygons, scale 2") << int(ManyCase) << 2;
        QTest::newRow("shared record, scale 3") << int(SharedCase) << 3;
    }
    void exportPictureIsWhatTheViewShows() {
        QFETCH(int, character);
        QFETCH(int, scale);
        QTemporaryDir dir;
        TWindow window = OpenWindowWith(dir.filePath(QStringLiteral("t.smc")), PictureTable());
        window.Form->Core().SetCurrentCharacter(character);
        const QString path = dir.filePath(QStringLiteral("out.png"));
        // Queued before the menu item is chosen, because the export asks for its file name and
        // scale while the choice is being handled.
        window.Dialogs->ExportAnswers.push_back({path, scale});
        ChooseMore(window, QStringLiteral("Export Picture..."));
        // One title means that the dialog was asked once, and for the picture rather than the
        // sheet.
        QCOMPARE(window.Dialogs->ExportTitles, QStringList{QStringLiteral("Export Picture")});
        QCOMPARE(window.Dialogs->Errors, QStringList());
        const QImage png = QImage(path, "png").convertToFormat(QImage::Format_RGB32);
        const QImage& view = img1(*window.Form)->Composed();
        // Also protects the loop below: a failed export would give a null image with no rows, and
        // the loop would pass without comparing anything.
        QCOMPARE(png.size(), QSize(256 * scale, 256 * scale));
        // Integer division leads back to the source pixel: at scale 2, columns 510 and 511 both
        // read view column 255.
        for (int y = 0; y < png.height(); ++y)
            for (int x = 0; x < png.width(); ++x)
                if (png.pixel(x, y) != view.pixel(x / scale, y / scale))
                    QFAIL(qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
    }

    void exportPictureAsSvg() {
        QTemporaryDir dir;
        TWindow window = OpenWindowWith(dir.filePath(QStringLiteral("t.smc")), PictureTable());
        window.Form->Core().SetCurrentCharacter(ManyCase);
        const QString path = dir.filePath(QStringLiteral("out.svg"));
        // The answer has the same form as for a PNG; the .svg in the path selects the format.
        window.Dialogs->ExportAnswers.push_back({path, 1});
        ChooseMore(window, QStringLiteral("Export Picture..."));
        const std::vector<uint8_t> bytes = ReadBytes(path);
        const TSvgFile svg = ReadSvg(QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<qsizetype>(bytes.size())));
        QVERIFY(svg.Valid);
        // Counts the lines in the "edges" group alone. Twelve polygons of two edges make 24.
        int edges = 0;
        for (const TSvgLine& line : svg.Lines)
            edges += line.Group == QLatin1String("edges") ? 1 : 0;
        QCOMPARE(edges, DrawnEdgeCount(ManyCase));
        // ManyCase is character 2, hence 0x02. The address after the prefix is left open here.
        QVERIFY(svg.Title.startsWith(QStringLiteral("Character Index: 0x02, Character Address: ")));
    }

    void exportFailuresAreReportedAndWriteNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error");
        // The two rows fail at different points: the first on the name itself, the second when the
        // file is to be created in a folder that doesn't exist.
        QTest::newRow("unknown extension")
            << QStringLiteral("out.jpg") << QStringLiteral("The name must end in .png or .svg.");
        QTest::newRow("missing folder") << QStringLiteral("missing/out.png")
                                        << QStringLiteral("Cannot create a temporary file");
    }
    void exportFailuresAreReportedAndWriteNothing() {
        QFETCH(QString, name);
        QFETCH(QString, error);
        QTemporaryDir dir;
        TWindow window = OpenWindowWith(dir.filePath(QStringLiteral("t.smc")), PictureTable());
        const QString path = dir.filePath(name);
        window.Dialogs->ExportAnswers.push_back({path, 1});
        ChooseMore(window, QStringLiteral("Export Sheet..."));
        // Exactly one error, which also makes the reads of Errors[0] below valid.
        QCOMPARE(window.Dialogs->Errors.size(), 1);
        // The message shows the path with the platform's own separators, so the expected text has
        // to be converted as well. The reason follows on the next line and is checked separately.
        QVERIFY(window.Dialogs->Errors[0].startsWith(
            QStringLiteral("Cannot save file \"%1\".\n").arg(QDir::toNativeSeparators(path))));
        QVERIFY2(window.Dialogs->Errors[0].contains(error), qPrintable(window.Dialogs->Errors[0]));
        // t.smc comes from opening the window, so it is the one file expected to remain.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("t.smc")});
    }

    void exportSheetHasEveryTile() {
        QTemporaryDir dir;
        TWindow window = OpenWindowWith(dir.filePath(QStringLiteral("t.smc")), PictureTable());
        const QString path = dir.filePath(QStringLiteral("sheet.png"));
        window.Dialogs->ExportAnswers.push_back({path, 1});
        ChooseMore(window, QStringLiteral("Export Sheet..."));
        QCOMPARE(window.Dialogs->ExportTitles, QStringList{QStringLiteral("Export Sheet")});
        const QImage sheet = QImage(path, "png").convertToFormat(QImage::Format_RGB32);
        // Five rows of six columns, which is 1620 x 1522 pixels at scale 1.
        QCOMPARE(sheet.size(), QSize(12 + 6 * 268, 12 + 5 * 302));
        // Samples the first tile, one from the middle and the last: character 7 is at (280, 314)
        // and character 25 at (280, 1220). The sheet has already been read, so changing the
        // current character affects the view alone.
        for (int i : {0, 7, 25}) {
            window.Form->Core().SetCurrentCharacter(i);
            const QPoint at(12 + (i % 6) * 268, 12 + (i / 6) * 302);
            QCOMPARE(sheet.copy(QRect(at, QSize(256, 256))),
                     img1(*window.Form)->Composed().convertToFormat(QImage::Format_RGB32));
        }
    }

    // One long sequence on a single window, where each step starts from the state the last one
    // left: the click selects the triangle, the edit changes it, undo and redo act on that edit,
    // and Next moves on from it. Steps can't be reordered freely.
    void overviewFollowsClicksEditsAndUndo() {
        QTemporaryDir dir;
        TWindow window = OpenWindowWith(dir.filePath(QStringLiteral("t.smc")), PictureTable());
        TForm1& form = *window.Form;
        ChooseMore(window, QStringLiteral("Characters"));
        // Checked at once, since everything below dereferences this window.
        QVERIFY(form.Features().Overview->Window());
        QVERIFY(QTest::qWaitForWindowExposed(form.Features().Overview->Window()));
        QCOMPARE(form.Features().Overview->Window()->windowTitle(), QStringLiteral("Characters"));
        // A window of its own that isn't modal, because the editor's buttons are clicked further
        // down while it stays open.
        QVERIFY(form.Features().Overview->Window()->isWindow());
        QVERIFY(!form.Features().Overview->Window()->isModal());
        QCOMPARE(Highlighted(window), QList<int>{0});
        // A reference to the core's table, used here for the expected pictures before the first
        // edit.
        const TCharacters& table = form.Core().Characters();
        for (int i = 0; i < CharacterCount; ++i)
            QCOMPARE(Thumbnail(window, i), ExpectedThumbnail(table[static_cast<size_t>(i)]));

        // A click shows that character in the editor.
        TPointer pointer(form.Features().Overview->Window());
        TThumbnail* triangle = form.Features().Overview->Window()->Thumbnail(TriangleCase);
        // Press and release at the same point inside the thumbnail, so that it is a click and not
        // a drag.
        pointer.Press(triangle, QPoint(60, 60));
        pointer.Release(triangle, QPoint(60, 60));
        QCOMPARE(form.Core().CurrentCharacter(), int(TriangleCase));
        QCOMPARE(stat2(form)->Text(1), QStringLiteral("Character Index: 0x03"));
        QCOMPARE(Highlighted(window), QList<int>{TriangleCase});

        // An edit redraws its thumbnail, and the one that shares the record, at once.
        const QImage before = Thumbnail(window, TriangleCase);
        // Kept by value, like the picture above it. QImage copies on write, so repainting a
        // thumbnail later leaves these two as they were.
        const QImage untouched = Thumbnail(window, ManyCase);
        QTest::mouseClick(btnShiftUp(form), Qt::LeftButton);
        // Without this check the next two would also pass if the click had changed nothing.
        QVERIFY(Thumbnail(window, TriangleCase) != before);
        QCOMPARE(Thumbnail(window, TriangleCase), ExpectedThumbnail(form.Core().Current()));
        QCOMPARE(Thumbnail(window, SharedCase), Thumbnail(window, TriangleCase));
        // The polygon character has its own record, so its thumbnail must come through the edit
        // unchanged.
        QCOMPARE(Thumbnail(window, ManyCase), untouched);

        // Undo brings the pictures back.
        QTest::mouseClick(tlb1(form)->tbUndo, Qt::LeftButton);
        // Both characters are compared with one image, since they showed the same picture before
        // the edit.
        QCOMPARE(Thumbnail(window, TriangleCase), before);
        QCOMPARE(Thumbnail(window, SharedCase), before);
        QTest::mouseClick(tlb1(form)->tbRedo, Qt::LeftButton);
        QVERIFY(Thumbnail(window, TriangleCase) != before);

        // Paging moves the highlight.
        QTest::mouseClick(Next(form), Qt::LeftButton);
        // From character 3 to 4. The two pictures are identical, so the highlight is what tells
        // them apart.
        QCOMPARE(Highlighted(window), QList<int>{SharedCase});
    }

    void pageDownAndPageUpPage_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        // Character numbers run from 0 to 25, and paging past either end goes on at the other.
        QTest::newRow("page down") << 3 << int(Qt::Key_PageDown) << 4;
        QTest::newRow("page down wraps") << 25 << int(Qt::Key_PageDown) << 0;
        QTest::newRow("page up") << 3 << int(Qt::Key_PageUp) << 2;
        QTest::newRow("page up wraps") << 0 << int(Qt::Key_PageUp) << 25;
    }
    void pageDownAndPageUpPage() {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        QTemporaryDir dir;
        TWindow window = OpenWindowWith(dir.filePath(QStringLiteral("t.smc")), PictureTable());
        // Sets the starting point directly, so that the key press is the one paging step under
        // test.
        window.Form->Core().SetCurrentCharacter(from);
        // The key travels as an int because the data column is one, and is cast back here.
        TPointer(window.Form.get()).Key(static_cast<Qt::Key>(key));
        QCOMPARE(window.Form->Core().CurrentCharacter(), to);
        // The status bar must follow the key as well: character 25 reads "Character Index: 0x19".
        QCOMPARE(stat2(*window.Form)->Text(1),
                 QStringLiteral("Character Index: 0x%1")
                     .arg(QString::number(to, 16).toUpper().rightJustified(2, QLatin1Char('0'))));
    }
};

// Supplies main() with the application object that the widgets need. The .moc file is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TPictureWindowTest)
#include "picture_window_test.moc"
