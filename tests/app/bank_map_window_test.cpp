// The Bank Map tool window: opened from the More menu beside the editor, its picture the one
// polychar render-bank writes, the summary line and the damaged records, hovering and clicking
// records, and following edits, undo and open at once.

#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "app/bank_map_controller.h"
#include "app/bank_map_window.h"
#include "app_test_support.h"
#include "model/character_document.h"
#include "render/bank_map_picture.h"

namespace {

// Character 0 a square (30 bytes), the rest triangles (26 bytes), back to back from 0x474E2.
TCharacters Table() {
    return MakeTable(
        {MakeCharacter({{-30, -30}, {30, -30}, {30, 30}, {-30, 30}}, {MakePolygon({0, 1, 2, 3})})});
}

// The centre of the cell of the byte at Offset (no copier header).
QPoint CellOf(int64_t Offset) {
    // Counting starts at the first byte of the pointer table, not at the first record, so the
    // table fills the first 52 cells. Character 1's first byte at 0x47500 is 0x47500 - 0x474AE =
    // 82 bytes in: column 18 of row 1.
    const int64_t index = Offset - PointerTableOffset(false);
    // 64 bytes make a row. Half a cell is added so that the point lies well inside the cell, clear
    // of an outline drawn along its edges.
    return {static_cast<int>(index % 64) * BankMapPicture::Cell + BankMapPicture::Cell / 2,
            static_cast<int>(index / 64) * BankMapPicture::Cell + BankMapPicture::Cell / 2};
}

// Goes through the menu action and not the controller, so each test also covers the action's
// connection. The window is asked for after the trigger, since that is what opens it.
TBankMapWindow* OpenBankMap(TForm1& Form) {
    QAction* item = Control<QAction>(Form, "ShowBankMap");
    item->trigger();
    return Form.Features().BankMap->Window();
}

void Keys(QWidget* Window, Qt::Key Key, Qt::KeyboardModifiers Modifiers) {
    QTest::keyClick(Window, Key, Modifiers);
}

}  // namespace

// QTest runs the private slots in the order they are declared. Each one opens an editor window of
// its own, so they share the temporary folder and nothing else.
class BankMapWindowTest : public QObject {
    Q_OBJECT
private:
    // One folder for all tests, removed when the test object goes. Every test picks file names no
    // other test uses, so none reads an image another one left.
    QTemporaryDir FDir;
    QString Path(const char* Name) const { return FDir.filePath(QString::fromLatin1(Name)); }

private slots:
    void TheMoreMenuOpensANonModalToolWindow() {
        TWindow w = OpenWindowWith(Path("a.smc"), Table());
        QAction* item = Control<QAction>(*w.Form, "ShowBankMap");
        QVERIFY(MoreMenu(*w.Form)->actions().contains(item));
        QCOMPARE(item->text(), QStringLiteral("Bank Map"));
        TBankMapWindow* map = OpenBankMap(*w.Form);
        QVERIFY(map && map->isVisible());
        QCOMPARE(map->windowTitle(), QStringLiteral("Bank Map"));
        QVERIFY(map->windowFlags() & Qt::Tool);
        QVERIFY(!map->isModal());
        // The editor still takes commands.
        QTest::mouseClick(Next(*w.Form), Qt::LeftButton);
        // A newly opened image shows character 0, so one press of Next must give 1.
        QCOMPARE(w.Form->Core().CurrentCharacter(), 1);
    }

    void TheLineSumsUpTheRegion() {
        TWindow w = OpenWindowWith(Path("b.smc"), Table());
        TBankMapWindow* map = OpenBankMap(*w.Form);
        // 30 + 25 x 26 = 680 bytes from 0x474E2, then 2,846 - 680 free.
        QCOMPARE(map->Summary()->text(),
                 QStringLiteral("680 bytes in 26 records, 0 between them, 2,166 free at the end "
                                "of the bank."));
        // The label for records outside the bank stays hidden while there are none.
        // ARecordOutsideTheBankIsNamed covers the other case.
        QVERIFY(map->Outside()->isHidden());
    }

    void FollowsAPasteAndItsUndoAtOnce() {
        TWindow w = OpenWindowWith(Path("c.smc"), Table());
        TBankMapWindow* map = OpenBankMap(*w.Form);
        // Shortcuts reach the active window alone, and the map opened a moment ago may have taken
        // the activation from the editor.
        w.Form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.Form.get()));
        // This copies character 0, the 30-byte square. The paste after Next then replaces
        // character 1, a 26-byte triangle.
        Keys(w.Form.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::mouseClick(Next(*w.Form), Qt::LeftButton);
        Keys(w.Form.get(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        // The record grows from 26 to 30 bytes, and those 4 bytes account for the new summary: 680
        // + 4 = 684 used, 2,166 - 4 = 2,162 free. The gap stays 0 because the records behind it
        // move along.
        QCOMPARE(w.Form->Core().Current().Size(), 30);
        QCOMPARE(map->Summary()->text(),
                 QStringLiteral("684 bytes in 26 records, 0 between them, 2,162 free at the end "
                                "of the bank."));
        // The outline moved with the record: character 1 now ends 4 bytes later.
        const QImage picture = map->View()->Picture();
        // Character 1 starts at 0x474E2 + 30 = 0x47500. A cell is 10 pixels wide with its centre
        // at 5, so 4 to the left is pixel 1, on the left side of the outline.
        QCOMPARE(picture.pixel(CellOf(0x47500) - QPoint(4, 0)), BankMapPicture::Outline);
        // The last of the 30 bytes is 0x47500 + 29 = 0x4751D, and 3 to the right of its centre is
        // pixel 8, on the right side of the outline.
        QCOMPARE(picture.pixel(CellOf(0x4751D) + QPoint(3, 0)), BankMapPicture::Outline);
        QTest::mouseClick(tlb1(*w.Form)->tbUndo, Qt::LeftButton);
        QCOMPARE(map->Summary()->text(),
                 QStringLiteral("680 bytes in 26 records, 0 between them, 2,166 free at the end "
                                "of the bank."));
    }

    void HoverNamesARecordAndAClickShowsIt() {
        TWindow w = OpenWindowWith(Path("d.smc"), Table());
        TBankMapWindow* map = OpenBankMap(*w.Form);
        QVERIFY(QTest::qWaitForWindowExposed(map));
        // Any byte of a record names the whole record. The range shown includes its last byte:
        // 0x47500 + 26 - 1 = 0x47519. The label is polled because the move may be handled later,
        // from the event loop.
        QTest::mouseMove(map->View(), CellOf(0x47505));
        QTRY_COMPARE(map->HoverText()->text(),
                     QStringLiteral("Character Index: 0x01, 0x047500 to 0x047519, 26 bytes"));
        // 26 pointers of 2 bytes are 52 bytes, so the table ends at 0x474AE + 51 = 0x474E1, right
        // before the first record.
        QTest::mouseMove(map->View(), CellOf(0x474B0));
        QTRY_COMPARE(map->HoverText()->text(),
                     QStringLiteral("Pointer table, 0x0474AE to 0x0474E1, 52 bytes"));
        // Character 2 lies at 0x47500 + 26.
        QTest::mouseClick(map->View(), Qt::LeftButton, {}, CellOf(0x4751A + 3));
        // The click fell on the record's fourth byte, so the whole record is the target and not
        // just its start.
        QCOMPARE(w.Form->Core().CurrentCharacter(), 2);
        QCOMPARE(stat2(*w.Form)->Text(1), QStringLiteral("Character Index: 0x02"));
        // The free bytes show nothing.
        QTest::mouseClick(map->View(), Qt::LeftButton, {}, CellOf(0x47F00));
        QCOMPARE(w.Form->Core().CurrentCharacter(), 2);
    }

    void ThePictureIsTheOneRenderBankWrites() {
        const QString image = Path("sample.smc");
        // The image is made by the command line program, so the window and render-bank both read
        // the very same file.
        QCOMPARE(
            QProcess::execute(QStringLiteral(POLYCHAR_CLI), {QStringLiteral("make-sample"), image}),
            0);
        TWindow w = ShowWindow();
        QVERIFY(w.Form->OpenFile(image));
        // The same 9 goes to --current below. Both pictures have to be drawn for one current
        // character to be comparable.
        w.Form->Document().Edit([](TCharacterDocument& S) { S.SetCurrentCharacter(9); });
        TBankMapWindow* map = OpenBankMap(*w.Form);
        const QString png = Path("bank.png");
        QCOMPARE(QProcess::execute(QStringLiteral(POLYCHAR_CLI),
                                   {QStringLiteral("render-bank"), image, QStringLiteral("-o"), png,
                                    QStringLiteral("--current"), QStringLiteral("9")}),
                 0);
        const QImage written(png);
        // 64 cells of 10 pixels are 640 wide. The 2,898 bytes from the table to the end of the
        // bank need 46 rows, the last one partly filled, so the height is 460.
        QCOMPARE(written.size(), QSize(640, 460));
        // A PNG can load in another pixel format than the one it was drawn in. Bringing both to
        // RGB32 leaves just the colours to compare.
        QCOMPARE(written.convertToFormat(QImage::Format_RGB32),
                 map->View()->Picture().convertToFormat(QImage::Format_RGB32));
        // Characters 9 and 11 share one record: the shared mark in its cells.
        const TCharacter& nine = w.Form->Core().Characters()[9];
        QCOMPARE(written.pixel(CellOf(nine.Address + 5)), BankMapPicture::SharedMark);
    }

    void ARecordOutsideTheBankIsNamed() {
        // The table is turned into bytes first and one pointer is overwritten afterwards, so the
        // other 25 characters keep valid records.
        std::vector<uint8_t> image = ImageWith(Table());
        // Character 5's pointer names the pointer table itself.
        const size_t entry = static_cast<size_t>(PointerTableOffset(false)) + 5 * 2;
        const uint16_t pointer = AddressToPointer(PointerTableOffset(false), false);
        // A pointer is stored low byte first.
        image[entry] = static_cast<uint8_t>(pointer & 0xFF);
        image[entry + 1] = static_cast<uint8_t>(pointer >> 8);
        QVERIFY(WriteBytes(Path("e.smc"), image));
        TWindow w = ShowWindow();
        QVERIFY(w.Form->OpenFile(Path("e.smc")));
        TBankMapWindow* map = OpenBankMap(*w.Form);
        QVERIFY(map->Outside()->isVisible());
        QVERIFY(
            map->Outside()->text().startsWith(QStringLiteral("Character Index: 0x05, 0x0474AE")));
        // Character 5's record no longer counts towards the region, which leaves 26 - 1 = 25.
        QVERIFY(map->Summary()->text().contains(QStringLiteral(" in 25 records, ")));
    }
};

QTEST_MAIN(BankMapWindowTest)
#include "bank_map_window_test.moc"
