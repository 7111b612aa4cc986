// "Rotate..." and "Scale..." in the More menu: the dialogs' answers applied to the character
// shown as one edit each, the same bytes as `polychar edit`'s rotate and scale, refusals as
// the session's message; and the real Scale dialog's linked percentages.

#include <QCheckBox>
#include <QDialog>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "app/history_controller.h"
#include "app/history_window.h"
#include "app/shape_dialogs.h"
#include "app_test_support.h"
#include "model/character_document.h"

namespace {
// A square of side 40 about the origin and a vertex of no polygon.
TCharacter Square() {
    // The loose vertex shows that a tool moves all vertices, not just those of polygons. It also
    // lies far out, so it leaves the range of -128 to 127 while the square still fits.
    return MakeCharacter({{-20, -20}, {20, -20}, {20, 20}, {-20, 20}, {100, 90}},
                         {MakePolygon({0, 1, 2, 3})});
}

QAction* Item(const TForm1& Form, const char* Name) {
    return Control<QAction>(Form, Name);
}

// The history as the History window lists it.
QStringList HistoryTexts(TForm1& Form) {
    // The entries come oldest first, which the expected lists below rely on.
    QStringList texts;
    for (const THistoryEntry& entry : Form.Core().History().Entries())
        texts << QString::fromStdString(HistoryEntryText(entry));
    return texts;
}
}  // namespace

class TShapeToolsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir FDir;

private slots:
    void availableOnceAnImageIsOpen() {
        // This window has no image yet, so both items must be disabled although their texts are
        // already final.
        TWindow window = ShowWindow();
        QVERIFY(!Item(*window.Form, "actRotate")->isEnabled());
        QVERIFY(!Item(*window.Form, "actScale")->isEnabled());
        QCOMPARE(Item(*window.Form, "actRotate")->text(), QStringLiteral("Rotate..."));
        QCOMPARE(Item(*window.Form, "actScale")->text(), QStringLiteral("Scale..."));
        const QString path = FDir.filePath(QStringLiteral("open.smc"));
        QVERIFY(WriteBytes(path, ImageWith(MakeTable({Square()}))));
        QVERIFY(window.Form->OpenFile(path));
        QVERIFY(Item(*window.Form, "actRotate")->isEnabled());
        QVERIFY(Item(*window.Form, "actScale")->isEnabled());
    }

    void rotateAndScaleAreTheScriptCommandsBytes() {
        const QString path = FDir.filePath(QStringLiteral("shape.smc"));
        TWindow window = OpenWindowWith(path, MakeTable({Square()}));
        TForm1& form = *window.Form;
        // Both answers are queued before either action runs; each trigger uses the one for its own
        // dialog.
        window.Dialogs->RotationAnswers = {90};
        window.Dialogs->ScaleAnswers = {{50, 120}};
        Item(form, "actRotate")->trigger();
        // Clockwise on the view: the top-left corner goes to the top right.
        QCOMPARE(form.Core().Current().Points[0], (TShortPoint{20, -20}));
        // A quarter turn takes (x, y) to (-y, x), so (100, 90) becomes (-90, 100).
        QCOMPARE(form.Core().Current().Points[4], (TShortPoint{-90, 100}));
        Item(form, "actScale")->trigger();
        // The scale works on the rotated points: (20, -20) becomes (20 * 0.5, -20 * 1.2) = (10,
        // -24). Scaling first would end elsewhere, so the script below has to keep the same order.
        QCOMPARE(form.Core().Current().Points[0], (TShortPoint{10, -24}));
        QCOMPARE(form.Core().Current().Points[4], (TShortPoint{-45, 120}));
        QCOMPARE(HistoryTexts(form),
                 (QStringList{QStringLiteral("Rotate 90\u00B0, Character 0x00"),
                              QStringLiteral("Scale 50% x 120%, Character 0x00")}));
        QVERIFY(window.Dialogs->Messages.isEmpty());
        // The window's edits are not saved here, so the script starts from the same unedited file.
        const std::vector<uint8_t> script = PolycharEdit(
            path, QStringLiteral("rotate 90\nscale 50 120\n"), FDir.filePath("shape-cli.smc"));
        // Tells a script run that gave no bytes from one that gave different bytes.
        QVERIFY(!script.empty());
        QVERIFY(form.Core().Rom().Bytes() == script);
    }

    void aRefusalIsTheSessionsMessageAndChangesNothing() {
        TWindow window =
            OpenWindowWith(FDir.filePath(QStringLiteral("refuse.smc")), MakeTable({Square()}));
        TForm1& form = *window.Form;
        const std::vector<uint8_t> before = form.Core().Rom().Bytes();
        // Doubling x sends the loose vertex from 100 to 200, while the square only reaches 40. One
        // vertex out of range refuses the whole edit.
        window.Dialogs->ScaleAnswers = {{200, 100}};
        window.Dialogs->RotationAnswers = {45};
        Item(form, "actScale")->trigger();
        Item(form, "actRotate")->trigger();
        // Turning (100, 90) by 45 degrees gives x = 10 * 0.7071 = 7 and y = 190 * 0.7071 = 134
        // after rounding. These numbers also show that the refused scale had left the vertex where
        // it was.
        QCOMPARE(
            window.Dialogs->Messages,
            (QStringList{QStringLiteral("Vertex 4 would move to (200, 90), outside -128 to 127."),
                         QStringLiteral("Vertex 4 would move to (7, 134), outside -128 to 127.")}));
        QVERIFY(form.Core().Rom().Bytes() == before);
        QVERIFY(HistoryTexts(form).isEmpty());
        // A refused edit must not leave an undo step that would do nothing.
        QVERIFY(!tlb1(form)->tbUndo->isEnabled());
    }

    void aCancelledDialogChangesNothing() {
        TWindow window =
            OpenWindowWith(FDir.filePath(QStringLiteral("cancel.smc")), MakeTable({Square()}));
        const std::vector<uint8_t> before = window.Form->Core().Rom().Bytes();
        Item(*window.Form, "actRotate")->trigger();  // no answers: cancelled
        Item(*window.Form, "actScale")->trigger();
        QVERIFY(window.Form->Core().Rom().Bytes() == before);
        QVERIFY(HistoryTexts(*window.Form).isEmpty());
        // A cancel is silent, unlike a refusal, which gives a message.
        QVERIFY(window.Dialogs->Messages.isEmpty());
    }

    void theScaleDialogLinksItsPercentages() {
        std::optional<TShapeDialogs::TScaleChoice> choice;
        bool sawDialog = false;
        // ScaleDialog() blocks until the dialog closes, so the steps that drive it are queued
        // beforehand and run inside the dialog's own event loop. The locals captured by reference
        // outlive that call.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            sawDialog = true;
            auto* x = dialog->findChild<QSpinBox*>(QStringLiteral("PercentX"));
            auto* y = dialog->findChild<QSpinBox*>(QStringLiteral("PercentY"));
            auto* linked = dialog->findChild<QCheckBox*>();
            QVERIFY(x && y && linked);
            QVERIFY(linked->isChecked());
            QCOMPARE(x->minimum(), 1);
            QCOMPARE(x->maximum(), 1000);
            // Selecting the old value first makes the typed digits replace the 100 instead of
            // being added to it.
            x->selectAll();
            QTest::keyClicks(x, QStringLiteral("150"));
            QCOMPARE(y->value(), 150);
            // The click is aimed at the left end, where the box and its label are; the middle of a
            // stretched check box may not react.
            QTest::mouseClick(linked, Qt::LeftButton, {}, QPoint(4, linked->height() / 2));
            QVERIFY(!linked->isChecked());
            y->selectAll();
            QTest::keyClicks(y, QStringLiteral("30"));
            // Once unlinked, the 30 typed for y must leave x at the 150 entered before.
            QCOMPARE(x->value(), 150);
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        choice = ScaleDialog(nullptr, {100, 100});
        // Without this flag, a dialog that was never found would look like a wrong answer.
        QVERIFY(sawDialog);
        QVERIFY(choice);
        QCOMPARE(choice->PercentX, 150);
        QCOMPARE(choice->PercentY, 30);
    }
};

QTEST_MAIN(TShapeToolsTest)
#include "shape_tools_test.moc"
