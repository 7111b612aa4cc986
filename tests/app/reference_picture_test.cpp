// The reference picture under the view: shown between the white ground and the grid, fitted and
// centred; presses pick exactly what they pick without it; exports never include it; remembered
// per image with its opacity, and a picture gone since reported once, then forgotten.

#include <sys/stat.h>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include "app/character_view.h"
#include "app/reference_controller.h"
#include "app_test_support.h"
#include "model/character_document.h"
#include "pointer_test_support.h"
#include "render/view_picture.h"

namespace {
// QImage::pixel() gives an RGB32 pixel with its alpha at 255, so the alpha bits must be set here
// too for the comparisons below to match.
constexpr QRgb White = 0xFFFFFFFFu;

// Two polygons of different colours, their edges crossing the middle of the view.
TCharacter Figure() {
    // Both triangles need edges inside the area ProbePoints() walks, so that presses there can
    // land on lines as well as on empty ground.
    return MakeCharacter({{-60, -40}, {60, -40}, {0, 60}, {-30, -90}, {30, -90}, {0, 10}},
                         {MakePolygon({0, 1, 2}), MakePolygon({3, 4, 5})});
}

// A picture twice as wide as high, dark red on its left half and dark blue on its right: fitted
// into the view it covers rows 64 to 191.
QString WritePicture(const QString& Path) {
    // At 256 pixels wide the scale is 256 / 200 = 1.28, which makes the picture 128 high and
    // leaves (256 - 128) / 2 = 64 rows free above and below. The halves of different colour would
    // reveal a picture that is mirrored or shifted sideways.
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 160));
    // The painter is a temporary that ends with this statement, so painting is finished before the
    // image is saved.
    QPainter(&picture).fillRect(0, 0, 100, 100, QColor(160, 0, 0));
    if (!picture.save(Path, "PNG"))
        qFatal("cannot write the test picture");
    return Path;
}

QAction* Item(const TForm1& Form, const char* Name) {
    return Control<QAction>(Form, Name);
}

const TReferenceController& Reference(const TForm1& Form) {
    return *Form.Features().Reference;
}

// What the view shows on the screen, as 1x pixels.
QImage Shown(TForm1& Form) {
    // QImage's comparison also compares formats, so everything the tests hold against a grab is
    // converted to RGB32 as well.
    return img1(Form)->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// What a right press at each point did: the menu it opened and the selection it left.
QStringList Presses(TForm1& Form, const QList<QPoint>& Points) {
    // Each press becomes one line of text holding its point, its menu and its selection, so two
    // runs can be compared as plain lists and a mismatch shows which point differed.
    QStringList seen;
    TMenuAnswer answer;
    for (const QPoint& at : Points) {
        // Each press starts from the same selection, so what it leaves is its own doing.
        TEditorState& e = Form.Interaction().Editor;
        e.SelectedPolygon = e.SelectedEdge = e.SelectedVertex = -9;
        PressForMenu(Form, answer, img1(Form), at);
        // The editor state is held by reference, so the numbers read here are those left after the
        // press.
        seen << QStringLiteral("%1,%2: %3 | polygon %4 edge %5 vertex %6")
                    .arg(at.x())
                    .arg(at.y())
                    .arg(answer.Texts().join(QLatin1Char('/')))
                    .arg(e.SelectedPolygon)
                    .arg(e.SelectedEdge)
                    .arg(e.SelectedVertex);
    }
    return seen;
}

// Points on, beside and away from every drawn edge.
QList<QPoint> ProbePoints(const QImage& Layer) {
    QList<QPoint> points;
    // The walk covers 23 rows of 11 columns. Points on drawn pixels are all kept, while white ones
    // are thinned to those whose x + y divides by 5: (60, 30) stays with 90, (73, 30) goes with
    // 103. Those sums alone keep 51 points, whatever is drawn.
    for (int y = 30; y < 230; y += 9)
        for (int x = 60; x < 200; x += 13)
            if (Layer.pixel(x, y) != White || (x + y) % 5 == 0)
                points << QPoint(x, y);
    return points;
}
}  // namespace

class TReferencePictureTest : public QObject {
    Q_OBJECT

private:
    // One folder serves all the tests of this class, so each test uses file names of its own.
    QTemporaryDir FDir;

    // Opening the same name again gives the same full path, and that path is what a remembered
    // picture is stored under.
    TWindow Open(const QString& Name) {
        return OpenWindowWith(FDir.filePath(Name), MakeTable({Figure()}));
    }

private slots:
    // Qt Test calls this before each test function. Pictures are remembered in the settings, so
    // one test's picture must not reach the next; windows opened within a single test still share
    // what was stored.
    void init() { ClearSettings(); }

    void itemsWaitForAnImageAndThenForAPicture() {
        TWindow window = ShowWindow();
        QVERIFY(!Item(*window.Form, "actReferencePicture")->isEnabled());
        const QString path = FDir.filePath(QStringLiteral("items.smc"));
        // The file is written separately instead of through Open(), because the window has to be
        // seen first without an image.
        QVERIFY(WriteBytes(path, ImageWith(MakeTable({Figure()}))));
        QVERIFY(window.Form->OpenFile(path));
        QVERIFY(Item(*window.Form, "actReferencePicture")->isEnabled());
        // Hiding, clearing and opacity act on a picture, so an open image alone does not enable
        // them.
        QVERIFY(!Item(*window.Form, "actHideReferencePicture")->isEnabled());
        QVERIFY(!Item(*window.Form, "actClearReferencePicture")->isEnabled());
        QVERIFY(!Control<QMenu>(*window.Form, "ReferenceOpacityMenu")->isEnabled());
    }

    void shownFittedUnderTheGridAndTheDrawing() {
        TWindow window = Open(QStringLiteral("shown.smc"));
        TForm1& form = *window.Form;
        const QImage without = Shown(form);
        // With no picture the screen equals the composed image, which is what lets Composed()
        // serve below as the measure of what must stay uncovered.
        QCOMPARE(without, img1(form)->Composed().convertToFormat(QImage::Format_RGB32));
        // The answer has to be in place before the action is triggered, since the dialog asks for
        // it during the trigger.
        window.Dialogs->ReferenceAnswers = {WritePicture(FDir.filePath(QStringLiteral("a.png")))};
        Item(form, "actReferencePicture")->trigger();
        QCOMPARE(window.Dialogs->Errors, QStringList());
        const QImage with = Shown(form);
        // 40 % of dark red over white: 255 - 0.4 * (255 - 160) = 217, 255 * 0.6 = 153.
        const QColor red = with.pixelColor(40, 100), blue = with.pixelColor(220, 100);
        // Row 100 lies within the fitted picture, and view columns 40 and 220 fall on picture
        // columns 31 and 171, one in each half. The margin of 2 allows for rounding in scaling and
        // blending.
        QVERIFY2(qAbs(red.red() - 217) <= 2 && qAbs(red.green() - 153) <= 2,
                 qPrintable(red.name()));
        QVERIFY2(qAbs(blue.blue() - 217) <= 2 && qAbs(blue.red() - 153) <= 2,
                 qPrintable(blue.name()));
        // Above and below the fitted picture the ground stays white.
        QCOMPARE(with.pixel(40, 40), White);
        QCOMPARE(with.pixel(40, 220), White);
        // The grid, the frame and the drawing lie over it, unchanged.
        const QImage composed = img1(form)->Composed().convertToFormat(QImage::Format_RGB32);
        // White pixels of the composed image are skipped, as the picture may show through there;
        // every other pixel must be identical on the screen.
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                if (composed.pixel(x, y) != White && with.pixel(x, y) != composed.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("pixel %1, %2 covered").arg(x).arg(y)));

        Item(form, "actHideReferencePicture")->trigger();
        QCOMPARE(Shown(form), without);
        // The same action shows the picture again. The match with the earlier grab proves that
        // hiding kept both the picture and its opacity.
        Item(form, "actHideReferencePicture")->trigger();
        QCOMPARE(Shown(form), with);
        Item(form, "actReferenceOpacity80")->trigger();
        // At 80 % the green of the red half is 255 * 0.2 = 51. At 60 % it would be 102 and at 40 %
        // 153, so the limit of 80 tells the new opacity from the lower ones.
        QVERIFY(Shown(form).pixelColor(40, 100).green() < 80);
        Item(form, "actClearReferencePicture")->trigger();
        QCOMPARE(Shown(form), without);
    }

    void aPressOverThePicturePicksWhatItPicksWithoutIt() {
        TWindow window = Open(QStringLiteral("pick.smc"));
        TForm1& form = *window.Form;
        // A deep copy, so the later comparison is with the layer as it was before the picture
        // came.
        const QImage layer = img1(form)->Layer().copy();
        const QList<QPoint> points = ProbePoints(layer);
        QVERIFY(points.size() > 40);
        // The baseline must be taken before a picture is chosen; the same points are pressed again
        // afterwards.
        const QStringList without = Presses(form, points);

        window.Dialogs->ReferenceAnswers = {WritePicture(FDir.filePath(QStringLiteral("b.png")))};
        Item(form, "actReferencePicture")->trigger();
        Item(form, "actReferenceOpacity80")->trigger();
        // Makes sure the picture is really on the screen, since otherwise equal presses would
        // prove nothing.
        QVERIFY(Shown(form) != img1(form)->Composed().convertToFormat(QImage::Format_RGB32));
        // The layer the probe points were chosen from must not take up any of the picture's
        // colours.
        QCOMPARE(img1(form)->Layer(), layer);
        QCOMPARE(Presses(form, points), without);
        // The presses opened edge menus and empty-space menus alike.
        QVERIFY(without.join(QLatin1Char('\n')).contains(QStringLiteral("Add New Point")));
        QVERIFY(without.join(QLatin1Char('\n')).contains(QStringLiteral("Add New Polygon")));
    }

    void exportsNeverIncludeIt() {
        TWindow window = Open(QStringLiteral("export.smc"));
        TForm1& form = *window.Form;
        window.Dialogs->ReferenceAnswers = {WritePicture(FDir.filePath(QStringLiteral("c.png")))};
        Item(form, "actReferencePicture")->trigger();
        const QString out = FDir.filePath(QStringLiteral("export.png"));
        window.Dialogs->ExportAnswers.push_back({out, 1});
        Control<QAction>(form, "ExportPicture")->trigger();
        QCOMPARE(window.Dialogs->Errors, QStringList());
        // The expected image is made from the character alone. If the export wrote no file, the
        // loaded image would be null and the comparison would fail.
        QCOMPARE(QImage(out, "png").convertToFormat(QImage::Format_RGB32),
                 CharacterImage(form.Core().Current()));
        // The composed image stays free of the picture even while it is shown, so the picture is
        // added only on the way to the screen.
        QCOMPARE(img1(form)->Composed().convertToFormat(QImage::Format_RGB32),
                 CharacterImage(form.Core().Current()));
    }

    void rememberedPerImageAndAPictureGoneIsReportedOnce() {
        // Each block below closes its window at its end, so the next window can know the picture
        // only from the settings.
        const QString picture = WritePicture(FDir.filePath(QStringLiteral("d.png")));
        {
            TWindow window = Open(QStringLiteral("first.smc"));
            window.Dialogs->ReferenceAnswers = {picture};
            Item(*window.Form, "actReferencePicture")->trigger();
            Item(*window.Form, "actReferenceOpacity60")->trigger();
        }
        {
            TWindow window = Open(QStringLiteral("first.smc"));
            QCOMPARE(Reference(*window.Form).PicturePath(), QFileInfo(picture).absoluteFilePath());
            QCOMPARE(Reference(*window.Form).Opacity(), 60);
            QVERIFY(Item(*window.Form, "actReferenceOpacity60")->isChecked());
            // Another image has none.
            const QString other = FDir.filePath(QStringLiteral("second.smc"));
            QVERIFY(WriteBytes(other, ImageWith(MakeTable({Figure()}))));
            QVERIFY(window.Form->OpenFile(other));
            // Switching images within one window must drop the first image's picture and put the
            // opacity back to 40, not carry over the 60.
            QCOMPARE(Reference(*window.Form).PicturePath(), QString());
            QVERIFY(Item(*window.Form, "actReferenceOpacity40")->isChecked());
        }
        // Removed while no window is open, so the loss is discovered when the image is next
        // opened.
        QVERIFY(QFile::remove(picture));
        {
            TWindow window = Open(QStringLiteral("first.smc"));
            QCOMPARE(window.Dialogs->Messages.size(), 1);
            QVERIFY2(window.Dialogs->Messages[0].startsWith(
                         QStringLiteral("The reference picture \"%1\" of this image cannot be read")
                             .arg(QDir::toNativeSeparators(QFileInfo(picture).absoluteFilePath()))),
                     qPrintable(window.Dialogs->Messages[0]));
            QCOMPARE(Reference(*window.Form).PicturePath(), QString());
        }
        {
            // The entry was dropped along with the report, so opening the image once more has
            // nothing to complain about.
            TWindow window = Open(QStringLiteral("first.smc"));
            QCOMPARE(window.Dialogs->Messages, QStringList());
        }
    }

    void anOpacityNotOfferedReadsAsTheDefault() {
        const QString picture = WritePicture(FDir.filePath(QStringLiteral("e.png")));
        const QString image = FDir.filePath(QStringLiteral("odd.smc"));
        {
            // As a hand-edited settings file may hold it.
            QSettings settings;
            // The array layout and key names must match what the editor reads, or the entry would
            // be ignored and the picture path below would be empty.
            settings.beginWriteArray(QStringLiteral("view/referencePictures"), 1);
            settings.setArrayIndex(0);
            // The image does not exist yet at this point; absoluteFilePath() works without the
            // file, where canonicalFilePath() would give an empty string.
            settings.setValue(QStringLiteral("image"), QFileInfo(image).absoluteFilePath());
            settings.setValue(QStringLiteral("picture"), picture);
            settings.setValue(QStringLiteral("opacity"), QStringLiteral("55"));
            settings.endArray();
        }
        TWindow window = Open(QStringLiteral("odd.smc"));
        QCOMPARE(Reference(*window.Form).PicturePath(), QFileInfo(picture).absoluteFilePath());
        // Only the opacity falls back, from 55 to 40; the picture itself is kept and no message
        // appears.
        QCOMPARE(Reference(*window.Form).Opacity(), 40);
        QCOMPARE(window.Dialogs->Messages, QStringList());
    }

    void anUnreadablePictureIsRefusedWithTheReason() {
        TWindow window = Open(QStringLiteral("bad.smc"));
        const QString bad = FDir.filePath(QStringLiteral("bad.png"));
        // Starts like a PNG file but has only 7 bytes, fewer than the format's 8-byte signature,
        // so it cannot be decoded.
        QVERIFY(WriteBytes(bad, {0x89, 'P', 'N', 'G', 0, 1, 2}));
        window.Dialogs->ReferenceAnswers = {bad};
        Item(*window.Form, "actReferencePicture")->trigger();
        QCOMPARE(window.Dialogs->Errors.size(), 1);
        QVERIFY(window.Dialogs->Errors[0].startsWith(
            QStringLiteral("Cannot read picture \"%1\".\n").arg(QDir::toNativeSeparators(bad))));
        QCOMPARE(Reference(*window.Form).PicturePath(), QString());
        QVERIFY(!Item(*window.Form, "actClearReferencePicture")->isEnabled());

        // A named pipe is never opened: reading it would wait for a writer forever.
        const QString pipe = FDir.filePath(QStringLiteral("pipe.png"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        window.Dialogs->ReferenceAnswers = {pipe};
        Item(*window.Form, "actReferencePicture")->trigger();
        // The list still holds the first refusal, so the second one is at index 1.
        QCOMPARE(window.Dialogs->Errors.size(), 2);
        QVERIFY2(window.Dialogs->Errors[1].contains(QStringLiteral("named pipe")),
                 qPrintable(window.Dialogs->Errors[1]));
        QCOMPARE(Reference(*window.Form).PicturePath(), QString());
    }
};

// The class is declared in a .cpp file, so its generated meta-object code has to be included after
// it.
QTEST_MAIN(TReferencePictureTest)
#include "reference_picture_test.moc"
