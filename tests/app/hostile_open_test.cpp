// Bad files through the window's real Open path: each is reported in a box and leaves the
// editor exactly as it was, or opens and then survives clicks, drags and undo; none crashes.
#include <unistd.h>

#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <functional>

#include "app/character_view.h"
#include "app/tool_bar.h"
#include "app/vertex_marker.h"
#include "app_test_support.h"
#include "model/character_table.h"
#include "model/editing_session.h"

namespace {

enum class TOutcome { Unreadable, Refused, Opens };

using TBytes = std::vector<uint8_t>;

TBytes Truncated(size_t Size) {
    TBytes image = BuildSampleRom();
    image.resize(Size);
    return image;
}

TBytes WithPointers(TBytes Image, uint16_t First, uint16_t Step) {
    for (int i = 0; i < CharacterCount; ++i) {
        const auto entry = static_cast<uint16_t>(First + Step * i);
        const auto at = static_cast<size_t>(PointerTableOffset(false) + 2 * i);
        Image[at] = static_cast<uint8_t>(entry & 0xFF);
        Image[at + 1] = static_cast<uint8_t>(entry >> 8);
    }
    return Image;
}

// Makes the hostile file called Name in Dir and returns its path.
QString MakeFile(const QTemporaryDir& Dir, const QString& Name) {
    const QString path = Dir.filePath(Name + QStringLiteral(".smc"));
    TBytes image;
    if (Name == "Directory") {
        QDir(Dir.path()).mkdir(Name + QStringLiteral(".smc"));
        return path;
    }
    if (Name == "MissingFile")
        return path;
    if (Name == "NoReadPermission") {
        WriteBytes(path, BuildSampleRom());
        QFile::setPermissions(path, {});
        return path;
    }
    if (Name == "OneByte")
        image = {0x20};
    else if (Name == "EndsBeforeVersionBytes")
        image = Truncated(RomLayout::MapModeOffset);
    else if (Name == "EndsInsideCharacterRegion")
        image = Truncated(PointerTableOffset(false) + 1000);
    else if (Name == "WrongVersionBytes") {
        image = BuildSampleRom();
        image[RomLayout::MapModeOffset + 1] = 0x14;
    } else if (Name == "PointersOutsideImage")
        image = WithPointers(Truncated(CharacterRegionEnd(false)), 0xFFFF, 0);
    else if (Name == "PointersOutsideBank")
        image = WithPointers(BuildSampleRom(), 0x1000, 0x123);
    else if (Name == "CountsOf255Everywhere") {
        image = BuildSampleRom();
        std::fill(image.begin() + PointerTableOffset(false) + RomLayout::PointerTableSize,
                  image.begin() + CharacterRegionEnd(false), 0xFF);
    } else if (Name == "CornerBytesPastVertexList") {
        TCharacters table = SampleCharacters(false);
        for (TCharacter& c : table)
            for (TPolygon& g : c.Polygons)
                for (size_t k = 0; k < g.Points.size(); ++k)
                    g.Points[k] = static_cast<uint8_t>(2 * (c.PointsCount + k) + (k & 1));
        image = BuildRomWithCharacters(table);
    } else if (Name == "Size64MiB") {
        image = BuildSampleRom();
        image.resize(size_t{64} << 20, 0x00);
    }
    WriteBytes(path, image);  // "EmptyFile" writes nothing
    return path;
}

// Everything a refused or unreadable file must leave as it was.
struct TWindowState {
    TBytes Image;
    TCharacters Characters;
    int Current = 0;
    bool Header = false;
    std::string FileName;
    int UndoIndex = 0;
    int UndoCount = 0;
    QImage Layer;
    std::vector<QPoint> Markers;
    std::vector<bool> Buttons;

    static TWindowState Of(TForm1& Form) {
        TWindowState s;
        const TEditingSession& session = Form.Session();
        s.Image = session.Rom().Bytes();
        s.Characters = session.Characters();
        s.Current = session.CurrentCharacter();
        s.Header = session.HasCopierHeader();
        s.FileName = session.RomFileName();
        s.UndoIndex = session.Rom().UndoIndex();
        s.UndoCount = session.Rom().UndoList().Count();
        s.Layer = img1(Form)->Layer().copy();
        for (TVertexMarker* marker : Form.Markers())
            s.Markers.push_back(marker->pos());
        for (QToolButton* button : tlb1(Form)->Buttons())
            s.Buttons.push_back(button->isEnabled());
        return s;
    }
    bool operator==(const TWindowState& O) const {
        return Image == O.Image && SameTable(Characters, O.Characters) && Current == O.Current &&
               Header == O.Header && FileName == O.FileName && UndoIndex == O.UndoIndex &&
               UndoCount == O.UndoCount && Layer == O.Layer && Markers == O.Markers &&
               Buttons == O.Buttons;
    }
};

// The session's rules after every user action: the image keeps its size, reads back as the
// table, and the window shows one marker per vertex of the character shown.
bool Sound(TForm1& Form, size_t Size) {
    const TEditingSession& s = Form.Session();
    if (s.Rom().Bytes().size() != Size || s.Editor.DraggingVertex || s.Editor.DraggingEdge)
        return false;
    TCharacters read{};
    ReadCharacters(s.Rom(), s.HasCopierHeader(), read);
    return SameTable(read, s.Characters()) && Form.Markers().size() == s.Markers().size();
}

}  // namespace

class THostileOpenTest : public QObject {
    Q_OBJECT

private slots:
    void openReportsOrOpensSafely_data() {
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        const auto row = [](const char* Name, TOutcome Outcome, const char* Message) {
            QTest::newRow(Name) << static_cast<int>(Outcome) << QString::fromUtf8(Message);
        };
        row("EmptyFile", TOutcome::Refused, "Wrong ROM version!");
        row("Directory", TOutcome::Unreadable, "Cannot open file");
        row("NoReadPermission", TOutcome::Unreadable, "Cannot open file");
        row("MissingFile", TOutcome::Unreadable, "Cannot open file");
        row("OneByte", TOutcome::Refused, "Wrong ROM version!");
        row("EndsBeforeVersionBytes", TOutcome::Refused, "Wrong ROM version!");
        row("EndsInsideCharacterRegion", TOutcome::Refused, "The ROM image is too short!");
        row("WrongVersionBytes", TOutcome::Refused, "Wrong ROM version!");
        row("PointersOutsideImage", TOutcome::Opens, "");
        row("PointersOutsideBank", TOutcome::Opens, "");
        row("CountsOf255Everywhere", TOutcome::Opens, "");
        row("CornerBytesPastVertexList", TOutcome::Opens, "");
        row("Size64MiB", TOutcome::Opens, "");
    }

    void openReportsOrOpensSafely() {
        QFETCH(int, outcome);
        QFETCH(QString, message);
        const QString name = QString::fromUtf8(QTest::currentDataTag());
        if (name == "NoReadPermission" && geteuid() == 0)
            QSKIP("root reads every file");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = MakeFile(dir, name);

        // A window with a good image, paged and edited, as a user would have it.
        const QString good = dir.filePath(QStringLiteral("good.smc"));
        QVERIFY(WriteBytes(good, BuildSampleRom()));
        TWindow window = ShowWindow();
        TForm1& form = *window.Form;
        QVERIFY(form.OpenFile(good));
        QTest::mouseClick(Next(form), Qt::LeftButton);
        QTest::mouseClick(btnShiftDown(form), Qt::LeftButton);
        window.Dialogs->Messages.clear();
        const TWindowState before = TWindowState::Of(form);

        const bool opened = form.OpenFile(path);
        if (static_cast<TOutcome>(outcome) != TOutcome::Opens) {
            QVERIFY(!opened);
            const QStringList& told = static_cast<TOutcome>(outcome) == TOutcome::Unreadable
                                          ? window.Dialogs->Errors
                                          : window.Dialogs->Messages;
            QCOMPARE(window.Dialogs->Errors.size() + window.Dialogs->Messages.size(), 1);
            QCOMPARE(told.size(), 1);
            QVERIFY2(told[0].startsWith(message), qPrintable(told[0]));
            QVERIFY(TWindowState::Of(form) == before);
            return;
        }
        QVERIFY(opened);
        QVERIFY(window.Dialogs->Errors.isEmpty());
        const TBytes openedImage = form.Session().Rom().Bytes();
        QCOMPARE(openedImage, ReadBytes(path));
        QVERIFY(Sound(form, openedImage.size()));

        // Clicks, a marker drag, a right press, paging, undo and redo, as a user would.
        const std::vector<QPushButton*> buttons = {btnFlipByX(form),   btnFlipByY(form),
                                                   btnShiftUp(form),   btnShiftDown(form),
                                                   btnShiftLeft(form), btnShiftRight(form)};
        for (int page = 0; page < 3; ++page) {
            for (QPushButton* button : buttons) {
                QTest::mouseClick(button, Qt::LeftButton);
                QVERIFY2(Sound(form, openedImage.size()), qPrintable(button->objectName()));
            }
            if (!form.Markers().empty()) {
                TVertexMarker* marker = form.Markers()[0];
                QTest::mousePress(marker, Qt::LeftButton, {}, QPoint(2, 2));
                QTest::mouseMove(marker, QPoint(9, -4));
                QTest::mouseRelease(marker, Qt::LeftButton, {}, QPoint(9, -4));
                QVERIFY(Sound(form, openedImage.size()));
            }
            QTest::mousePress(img1(form), Qt::RightButton, {}, QPoint(128, 128));
            PopupMenu1(form)->hide();
            pm1(form)->hide();
            QTest::mouseClick(tlb1(form)->tbUndo, Qt::LeftButton);
            QTest::mouseClick(tlb1(form)->tbRedo, Qt::LeftButton);
            QVERIFY(Sound(form, openedImage.size()));
            QTest::mouseClick(Previous(form), Qt::LeftButton);
        }
        for (int guard = 0; tlb1(form)->tbUndo->isEnabled() && guard < 1000; ++guard)
            QTest::mouseClick(tlb1(form)->tbUndo, Qt::LeftButton);
        QVERIFY(form.Session().Rom().Bytes() == openedImage);
        QVERIFY(Sound(form, openedImage.size()));
    }
};

QTEST_MAIN(THostileOpenTest)
#include "hostile_open_test.moc"
