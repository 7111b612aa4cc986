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
#include "hostile_files.h"
#include "model/character_table.h"
#include "model/view_interaction.h"
#include "session_snapshot.h"

namespace {

using TBytes = std::vector<uint8_t>;

// Everything a refused or unreadable file must leave as it was.
struct TWindowState {
    TSessionSnapshot Session;
    QImage Layer;
    std::vector<QPoint> Markers;
    std::vector<bool> Buttons;

    explicit TWindowState(TForm1& Form) : Session(Form.Interaction()) {
        Layer = img1(Form)->Layer().copy();
        for (TVertexMarker* marker : Form.Markers())
            Markers.push_back(marker->pos());
        for (QToolButton* button : tlb1(Form)->Buttons())
            Buttons.push_back(button->isEnabled());
    }
    // The fields that differ from Form's now: empty when none.
    QString DifferencesFrom(TForm1& Form) const {
        const TWindowState now(Form);
        QString differ = QString::fromStdString(SessionDifferences(Session, Form.Interaction()));
        if (Layer != now.Layer)
            differ += QStringLiteral("; the view's picture");
        if (Markers != now.Markers)
            differ += QStringLiteral("; the markers");
        if (Buttons != now.Buttons)
            differ += QStringLiteral("; the tool buttons");
        return differ;
    }
};

// The session's rules after every user action: the image keeps its size, reads back as the
// table, and the window shows one marker per vertex of the character shown.
bool Sound(TForm1& Form, size_t Size) {
    const TViewInteraction& s = Form.Interaction();
    if (s.Document().Rom().Bytes().size() != Size || s.Editor.DraggingVertex ||
        s.Editor.DraggingEdge)
        return false;
    TCharacters read{};
    ReadCharacters(s.Document().Rom(), s.Document().HasCopierHeader(), read);
    return SameTable(read, s.Document().Characters()) &&
           Form.Markers().size() == s.Markers().size();
}

}  // namespace

class THostileOpenTest : public QObject {
    Q_OBJECT

private slots:
    void openReportsOrOpensSafely_data() {
        QTest::addColumn<int>("file");
        for (size_t i = 0; i < HostileFiles().size(); ++i)
            QTest::newRow(HostileFiles()[i].Name) << static_cast<int>(i);
    }

    void openReportsOrOpensSafely() {
        QFETCH(int, file);
        const THostileFile& hostile = HostileFiles()[static_cast<size_t>(file)];
        const THostileOutcome outcome = hostile.Expect;
        // The window says it cannot open a file it cannot read, and what the session says of
        // a refused one.
        const QString message = outcome == THostileOutcome::Unreadable
                                    ? QStringLiteral("Cannot open file")
                                    : QString::fromUtf8(hostile.Message);
        if (std::string(hostile.Name) == "NoReadPermission" && geteuid() == 0)
            QSKIP("root reads every file");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path =
            QString::fromStdString(hostile.MakeIn(dir.path().toStdString()).string());

        // A window with a good image, paged and edited, as a user would have it.
        const QString good = dir.filePath(QStringLiteral("good.smc"));
        QVERIFY(WriteBytes(good, BuildSampleRom()));
        TWindow window = ShowWindow();
        TForm1& form = *window.Form;
        QVERIFY(form.OpenFile(good));
        QTest::mouseClick(Next(form), Qt::LeftButton);
        QTest::mouseClick(btnShiftDown(form), Qt::LeftButton);
        window.Dialogs->Messages.clear();
        const TWindowState before(form);

        const bool opened = form.OpenFile(path);
        if (outcome != THostileOutcome::Opens) {
            QVERIFY(!opened);
            const QStringList& told = outcome == THostileOutcome::Unreadable
                                          ? window.Dialogs->Errors
                                          : window.Dialogs->Messages;
            QCOMPARE(window.Dialogs->Errors.size() + window.Dialogs->Messages.size(), 1);
            QCOMPARE(told.size(), 1);
            QVERIFY2(told[0].startsWith(message), qPrintable(told[0]));
            QCOMPARE(before.DifferencesFrom(form), QString());
            return;
        }
        QVERIFY(opened);
        QVERIFY(window.Dialogs->Errors.isEmpty());
        const TBytes openedImage = form.Core().Rom().Bytes();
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
        QVERIFY(form.Core().Rom().Bytes() == openedImage);
        QVERIFY(Sound(form, openedImage.size()));
    }
};

QTEST_MAIN(THostileOpenTest)
#include "hostile_open_test.moc"
