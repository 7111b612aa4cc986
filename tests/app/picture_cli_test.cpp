// polychar render and polychar sheet: the PNG is the view's picture pixel for pixel, the SVG's
// lines are the view's edges, the sheet's tiles sit where they belong with their labels, and
// wrong arguments or an unwritable file leave nothing behind.

#include <QDir>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

#include "app/character_view.h"
#include "model/character_document.h"
#include "model/character_drawing.h"
#include "model/polygon_tables.h"
#include "model/view_interaction.h"
#include "picture_test_support.h"
#include "raster/line_rule.h"
#include "render/view_picture.h"

namespace {
// Opaque white. Pixels read from a Format_RGB32 image come back with alpha 0xFF, so this constant
// can be compared with them directly.
constexpr QRgb White = 0xFFFFFFFFu;

// The digits are put in upper case before the prefix is added, so the "x" stays small: 26 with two
// digits gives "0x1A", 3 gives "0x03". Digits is a minimum width; a longer number keeps its
// digits.
QString Hex(int Value, int Digits) {
    return QStringLiteral("0x%1").arg(
        QString::number(Value, 16).toUpper().rightJustified(Digits, QLatin1Char('0')));
}

// Converts to one fixed format because QImage's == also compares formats, and the PNG reader picks
// its own from the file. A file that can't be read gives a null image, which then fails the
// comparison with a real picture.
QImage ReadPng(const QString& Path) {
    return QImage(Path, "png").convertToFormat(QImage::Format_RGB32);
}

// Lines drawn by the line rule the view's edges are drawn by.
QImage DrawLines(const QList<TSvgLine>& Lines) {
    // Lines are drawn in list order, so where two cross the later one wins. The comparison with
    // the view's layer therefore also depends on the order of the lines in the SVG.
    TPicture picture(256, 256);
    for (const TSvgLine& line : Lines) {
        // toPoint rounds to the nearest whole pixel, since the line rule takes integer corners.
        const QPoint a = line.Line.p1().toPoint();
        const QPoint b = line.Line.p2().toPoint();
        // The cast drops any fraction of the width, so the caller first checks that widths are
        // exactly 2 or 6.
        DrawLine(picture, {a.x(), a.y()}, {b.x(), b.y()}, QColor(line.Stroke).rgb(),
                 static_cast<int>(line.Width));
    }
    return ImageOfPicture(picture);
}

// Hidden files are listed too, so a leftover whose name starts with a dot counts as something
// written.
QStringList FilesIn(const QTemporaryDir& Dir) {
    return QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}
}  // namespace

// One ROM file and one window on it serve the whole run. polychar reads the file as a separate
// process, while the window in this process supplies the expected pictures. The tests share the
// folder, so each output has its own file name, and they share the window's current character, so
// none may rely on which one is selected.
class TPictureCliTest : public QObject {
    Q_OBJECT

    QTemporaryDir FDir;
    // Path of the ROM that the commands read; empty until initTestCase sets it.
    QString FRom;
    TWindow FWindow;

    // What the view shows of character N: its composition and its drawn layer.
    QImage ViewPicture(int N) {
        // Selects the character as a side effect, and the picture is read straight after with no
        // turn of the event loop, so the view must be up to date by the time Composed() is called.
        FWindow.Form->Core().SetCurrentCharacter(N);
        return img1(*FWindow.Form)->Composed().convertToFormat(QImage::Format_RGB32);
    }
    // The layer without the rest of the composition: the reference for --no-grid and for the SVG's
    // edges.
    QImage ViewLayer(int N) {
        FWindow.Form->Core().SetCurrentCharacter(N);
        return img1(*FWindow.Form)->Layer().convertToFormat(QImage::Format_RGB32);
    }
    QString Out(const QString& Name) const { return FDir.filePath(Name); }

    // The value in each row is both the character number on the command line and the index into
    // the table. The enum values are cast because the column is declared as int, and QtTest
    // insists that the type streamed in matches the column.
    static void AddCases() {
        QTest::addColumn<int>("character");
        QTest::newRow("empty") << int(EmptyCase);
        QTest::newRow("damaged corner byte") << int(DamagedCase);
        QTest::newRow("twelve polygons") << int(ManyCase);
        QTest::newRow("triangle") << int(TriangleCase);
        QTest::newRow("shared record") << int(SharedCase);
    }

private slots:
    // QtTest runs this before the other slots and skips them if it fails, so they can take the
    // folder, the ROM and the window for granted.
    void initTestCase() {
        QVERIFY(FDir.isValid());
        FRom = Out(QStringLiteral("table.smc"));
        FWindow = OpenWindowWith(FRom, PictureTable());
        // Checks the test's own premise: after the table has been opened as a ROM, characters 3
        // and 4 must still point at the same record, or the "shared record" row would test nothing
        // special.
        QCOMPARE(FWindow.Form->Core().Characters()[SharedCase].Address,
                 FWindow.Form->Core().Characters()[TriangleCase].Address);
    }

    void pngIsTheViewPixelForPixel_data() { AddCases(); }
    void pngIsTheViewPixelForPixel() {
        QFETCH(int, character);
        // The character number in the name keeps one row from reading the picture another row left
        // behind.
        const QString png = Out(QStringLiteral("c%1.png").arg(character));
        const TCliResult run = RunPolychar({QStringLiteral("render"), FRom,
                                            QString::number(character), QStringLiteral("-o"), png});
        QCOMPARE(run.Status, 0);
        // A successful run must also be silent on the error stream, so a warning fails the test
        // even when the picture is right.
        QCOMPARE(run.Err, QString());
        QCOMPARE(ReadPng(png), ViewPicture(character));
        // The core's own picture, as the pick reads it.
        QCOMPARE(ReadPng(png),
                 ImageOfPicture(CharacterPicture(
                     FWindow.Form->Core().Characters()[static_cast<size_t>(character)])));

        // With --no-grid the expected image is the layer, not the composition.
        const QString bare = Out(QStringLiteral("bare%1.png").arg(character));
        QCOMPARE(RunPolychar({QStringLiteral("render"), FRom, QString::number(character),
                              QStringLiteral("--no-grid"), QStringLiteral("-o"), bare})
                     .Status,
                 0);
        QCOMPARE(ReadPng(bare), ViewLayer(character));
    }

    // Character 3 is TriangleCase. Integer division maps a block of 3 x 3 output pixels to one
    // view pixel: columns 0 to 2 read view column 0, and columns 765 to 767 read column 255.
    void scaleThreeTriplesEveryPixel() {
        const QString png = Out(QStringLiteral("x3.png"));
        QCOMPARE(
            RunPolychar({QStringLiteral("render"), FRom, QStringLiteral("3"), QStringLiteral("-o"),
                         png, QStringLiteral("--scale"), QStringLiteral("3")})
                .Status,
            0);
        const QImage big = ReadPng(png);
        const QImage view = ViewPicture(TriangleCase);
        // The size is checked first because the loop reads up to 767 in both directions, which
        // would be out of range in a smaller or null image.
        QCOMPARE(big.size(), QSize(768, 768));
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 768; ++x)
                if (big.pixel(x, y) != view.pixel(x / 3, y / 3))
                    QFAIL(qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
    }

    void svgLinesAreTheViewEdges_data() { AddCases(); }
    // Checks the file in three stages: its attributes as text, its edges replayed through the line
    // rule, and the whole file drawn by QtSvg. The first stage guards the second, which relies on
    // valid colours and whole widths.
    void svgLinesAreTheViewEdges() {
        QFETCH(int, character);
        const QString path = Out(QStringLiteral("c%1.svg").arg(character));
        QCOMPARE(RunPolychar({QStringLiteral("render"), FRom, QString::number(character),
                              QStringLiteral("-o"), path})
                     .Status,
                 0);
        const QByteArray bytes = ReadBytesOf(path);
        const TSvgFile svg = ReadSvg(bytes);
        QVERIFY(svg.Valid);
        QCOMPARE(svg.ViewBox, QStringLiteral("0 0 256 256"));
        const int32_t address =
            FWindow.Form->Core().Characters()[static_cast<size_t>(character)].Address;
        // The index has two hex digits and the address six, so the title of character 3 starts
        // with "Character Index: 0x03".
        QCOMPARE(svg.Title, QStringLiteral("Character Index: %1, Character Address: %2")
                                .arg(Hex(character, 2), Hex(address, 6)));
        // Lines of other groups are left out, so that the count and the replay below cover the
        // character's edges alone.
        QList<TSvgLine> edges;
        for (const TSvgLine& line : svg.Lines)
            if (line.Group == QLatin1String("edges"))
                edges << line;
        QCOMPARE(edges.size(), DrawnEdgeCount(character));
        // Colours and widths the view's pens have, flat caps.
        QStringList colours;
        // name() gives "#rrggbb" in lower case and drops the alpha, so the strokes in the file
        // must be spelled the same way to be found in this list.
        for (uint32_t c : PolygonColors)
            colours << QColor::fromRgba(c).name();
        for (const TSvgLine& line : edges) {
            QVERIFY2(colours.contains(line.Stroke), qPrintable(line.Stroke));
            QVERIFY(line.Width == 2 || line.Width == 6);
            QCOMPARE(line.Cap, QStringLiteral("butt"));
        }
        // Drawn again without anti-aliasing, the lines are the view's layer, every pixel.
        QCOMPARE(DrawLines(edges), ViewLayer(character));

        // QtSvg's own renderer turns anti-aliasing on for its drawing, so it can differ only on
        // the border pixels of slanted lines: every edge pixel whose neighbours all have its
        // colour is the same in its rendering.
        QSvgRenderer renderer(bytes);
        QVERIFY(renderer.isValid());
        QCOMPARE(renderer.viewBoxF(), QRectF(0, 0, 256, 256));
        QImage rendered(256, 256, QImage::Format_RGB32);
        // A new QImage has undefined contents. White is also what the loop below takes as
        // background.
        rendered.fill(White);
        QPainter painter(&rendered);
        painter.setRenderHint(QPainter::Antialiasing, false);
        renderer.render(&painter);
        // Ends the painting before the pixels are read.
        painter.end();
        const QImage layer = ViewLayer(character);
        // Counts the pixels really compared, so that the loop can't pass by skipping everything.
        int inner = 0;
        // Stops one pixel short of the border so that x - 1 to x + 1 and y - 1 to y + 1 stay
        // within 0 to 255.
        for (int y = 1; y < 255; ++y)
            for (int x = 1; x < 255; ++x) {
                const QRgb c = layer.pixel(x, y);
                // Background never counts as an edge pixel. The loops below then give up at the
                // first neighbour of another colour.
                bool uniform = c != White;
                for (int dy = -1; dy <= 1 && uniform; ++dy)
                    for (int dx = -1; dx <= 1 && uniform; ++dx)
                        uniform = layer.pixel(x + dx, y + dy) == c;
                if (!uniform)
                    continue;
                ++inner;
                QVERIFY2(rendered.pixel(x, y) == c,
                         qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
            }
        // Only the damaged character's one thin slanted line has no such pixel.
        QVERIFY(character == EmptyCase || character == DamagedCase || inner > 100);
    }

    void sheetHasEveryTileInPlaceWithItsLabel() {
        const QString png = Out(QStringLiteral("sheet.png"));
        const QString svgPath = Out(QStringLiteral("sheet.svg"));
        // The two runs differ only in the extension of the output name, which selects the format.
        QCOMPARE(RunPolychar({QStringLiteral("sheet"), FRom, QStringLiteral("-o"), png}).Status, 0);
        QCOMPARE(RunPolychar({QStringLiteral("sheet"), FRom, QStringLiteral("-o"), svgPath}).Status,
                 0);
        const QImage sheet = ReadPng(png);
        // Six columns of 256-pixel pictures, 12 pixels apart and around; rows of 256 + 34 for
        // the label, 12 apart.
        QCOMPARE(sheet.size(), QSize(12 + 6 * 268, 12 + 5 * 302));
        const TSvgFile svg = ReadSvg(ReadBytesOf(svgPath));
        QVERIFY(svg.Valid);
        QCOMPARE(svg.ViewBox, QStringLiteral("0 0 1620 1522"));
        // Must hold before the loop indexes GroupTransforms by character number.
        QCOMPARE(svg.GroupTransforms.size(), CharacterCount);
        for (int i = 0; i < CharacterCount; ++i) {
            // Tiles fill row by row. Character 7 is in column 1, row 1, at (280, 314); character
            // 25 is in column 1, row 4, at (280, 1220).
            const QPoint at(12 + (i % 6) * 268, 12 + (i / 6) * 302);
            QCOMPARE(sheet.copy(QRect(at, QSize(256, 256))), ViewPicture(i));
            // Something is written in the label strip under the picture.
            bool written = false;
            // Looks for one dark pixel, as the shape of the letters depends on the font. The
            // wording is checked in the SVG instead.
            for (int y = at.y() + 258; y < at.y() + 290 && !written; ++y)
                for (int x = at.x(); x < at.x() + 200 && !written; ++x)
                    written = qGray(sheet.pixel(x, y)) < 128;
            QVERIFY2(written, qPrintable(QString::number(i)));
            // The SVG's tile: in place, labelled as the status bar writes it.
            QCOMPARE(svg.GroupTransforms[i],
                     QStringLiteral("translate(%1 %2)").arg(at.x()).arg(at.y()));
            // The group name is compared whole, so "character1" doesn't pick up the labels of
            // "character12".
            QStringList labels;
            for (const TSvgText& text : svg.Texts)
                if (text.Group == QStringLiteral("character%1").arg(i))
                    labels << text.Text;
            const int32_t address =
                FWindow.Form->Core().Characters()[static_cast<size_t>(i)].Address;
            // Exactly these two texts in this order; an extra or repeated label fails as well.
            QCOMPARE(labels,
                     QStringList({QStringLiteral("Character Index: ") + Hex(i, 2),
                                  QStringLiteral("Character Address: ") + Hex(address, 6)}));
        }
    }

    void sheetColumnsAndScale() {
        const QString png = Out(QStringLiteral("sheet4.png"));
        QCOMPARE(RunPolychar({QStringLiteral("sheet"), FRom, QStringLiteral("-o"), png,
                              QStringLiteral("--columns"), QStringLiteral("4"),
                              QStringLiteral("--scale"), QStringLiteral("2")})
                     .Status,
                 0);
        // Four columns, seven rows, every pixel doubled.
        const QImage sheet = ReadPng(png);
        // 26 characters in four columns need seven rows. The margins are scaled along with the
        // pictures: 2 x 1084 by 2 x 2126 gives 2168 x 4252.
        QCOMPARE(sheet.size(), QSize(2 * (12 + 4 * 268), 2 * (12 + 7 * 302)));
        // With four columns, character 5 is in column 1, row 1.
        const QPoint tile5(12 + 1 * 268, 12 + 1 * 302);
        const QImage view = ViewPicture(5);
        // Samples every fifth pixel. The + 1 reads the lower right pixel of the doubled 2 x 2
        // block, so view column 255 is looked up at 2 x (280 + 255) + 1 = 1071.
        for (int y = 0; y < 256; y += 5)
            for (int x = 0; x < 256; x += 5)
                QCOMPARE(sheet.pixel(2 * (tile5.x() + x) + 1, 2 * (tile5.y() + y) + 1),
                         view.pixel(x, y));
    }

    void refusedArgumentsWriteNothing_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // ROM and the OUT names are placeholders: the rows are built before the test's folder
        // exists, and the test body swaps in real paths.
        const QString rom = QStringLiteral("ROM");
        const QString out = QStringLiteral("OUT.png");
        // Status 2 stands for wrong usage, status 1 for a file that can't be read or written. 26
        // is the first number past the last character.
        QTest::newRow("character 26") << QStringList{"render", rom, "26", "-o", out} << 2
                                      << "N: must be a number from 0 to 25";
        // The leading dash must not turn the number into an unknown option: the message still has
        // to be about N.
        QTest::newRow("character -1") << QStringList{"render", rom, "-1", "-o", out} << 2
                                      << "N: must be a number from 0 to 25";
        QTest::newRow("character not a number") << QStringList{"render", rom, "x", "-o", out} << 2
                                                << "N: must be a number from 0 to 25";
        QTest::newRow("jpeg") << QStringList{"render", rom, "3", "-o", "OUT.jpg"} << 2
                              << "-o: must end in .png or .svg";
        QTest::newRow("no extension")
            << QStringList{"sheet", rom, "-o", "OUT"} << 2 << "-o: must end in .png or .svg";
        QTest::newRow("scale 0") << QStringList{"render", rom, "3", "-o", out, "--scale", "0"} << 2
                                 << "--scale: must be a number from 1 to 16";
        QTest::newRow("scale 17") << QStringList{"sheet", rom, "-o", out, "--scale", "17"} << 2
                                  << "--scale: must be a number from 1 to 16";
        QTest::newRow("columns 0") << QStringList{"sheet", rom, "-o", out, "--columns", "0"} << 2
                                   << "--columns: must be a number from 1 to 26";
        QTest::newRow("no output") << QStringList{"sheet", rom} << 2 << "-o is required";
        // The folder "missing" is never created, so the arguments are valid and the failure comes
        // from saving.
        QTest::newRow("unwritable folder")
            << QStringList{"render", rom, "3", "-o", "missing/OUT.svg"} << 1 << "Cannot save file";
        QTest::newRow("unreadable ROM")
            << QStringList{"sheet", "nothing.smc", "-o", out} << 1 << "Cannot open file";
    }
    void refusedArgumentsWriteNothing() {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, message);
        // A fresh folder for each row, so that the listing at the end shows what this one run
        // left.
        QTemporaryDir dir;
        QVERIFY(WriteBytes(dir.filePath(QStringLiteral("ROM")), ImageWith(PictureTable())));
        // Changes the arguments in place. Options, numbers and the command name stay as they are,
        // which the usage check below needs, since it reads args[0].
        for (QString& a : args)
            if (a == QLatin1String("ROM") || a.startsWith(QLatin1String("OUT")) ||
                a.startsWith(QLatin1String("missing/")) || a == QLatin1String("nothing.smc"))
                a = dir.filePath(a);
        const TCliResult run = RunPolychar(args);
        QCOMPARE(run.Status, status);
        QVERIFY2(run.Err.contains(message), qPrintable(run.Err));
        // Wrong usage shows the command's usage line.
        if (status == 2)
            QVERIFY2(run.Err.contains(QStringLiteral("usage: polychar ") + args[0]),
                     qPrintable(run.Err));
        QCOMPARE(FilesIn(dir), QStringList{QStringLiteral("ROM")});
    }

    // RunPolychar removes the display variables and names a platform that needs a display, so a
    // command that started a GUI on it would fail here. make-sample comes first because it writes
    // the file that info and dump read.
    void otherCommandsNeedNoDisplay() {
        QTemporaryDir dir;
        const QString rom = dir.filePath(QStringLiteral("made.smc"));
        QCOMPARE(RunPolychar({QStringLiteral("make-sample"), rom}).Status, 0);
        QCOMPARE(RunPolychar({QStringLiteral("info"), rom}).Status, 0);
        QCOMPARE(RunPolychar({QStringLiteral("dump"), rom}).Status, 0);
    }

    // The helpers dereference the form without a check, so nothing may call them after this.
    void cleanupTestCase() { FWindow.Form.reset(); }

private:
    // The QByteArray constructor copies the bytes, so the result outlives the local vector.
    static QByteArray ReadBytesOf(const QString& Path) {
        const std::vector<uint8_t> bytes = ReadBytes(Path);
        return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                          static_cast<qsizetype>(bytes.size()));
    }
};

QTEST_MAIN(TPictureCliTest)
#include "picture_cli_test.moc"
