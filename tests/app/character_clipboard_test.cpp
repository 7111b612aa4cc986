// Copy Character and Paste Character: the clipboard's JSON, a paste between two windows that
// gives the bytes polychar copy gives, into a shared record, typed JSON checked as import
// checks it, refusals that change nothing, and an edit and a save after a paste.

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "app/character_clipboard.h"
#include "app_test_support.h"
#include "model/character_document.h"
#include "model/history_labels.h"
#include "sample/sample_figures.h"

namespace {

// With two editors open, the activation decides which of them gets the shortcut, so it has to come
// before the key.
void Press(TForm1& Form, Qt::Key Key) {
    Form.activateWindow();
    // This only warns, because a QVERIFY here would leave this helper and not the test. If the key
    // is lost, the caller's own checks fail.
    if (!QTest::qWaitForWindowActive(&Form))
        qWarning("window did not activate");
    QTest::keyClick(&Form, Key, Qt::ControlModifier | Qt::ShiftModifier);
}

void Copy(TForm1& Form) {
    Press(Form, Qt::Key_C);
}

void Paste(TForm1& Form) {
    Press(Form, Qt::Key_V);
}

// Going through the document's Edit changes the character the way the window itself would see it.
// It adds no history entry: the tests that expect exactly one entry after a Show and a Paste
// depend on that.
void Show(TForm1& Form, int N) {
    Form.Document().Edit([N](TCharacterDocument& S) { S.SetCurrentCharacter(N); });
}

// Sets text alone, without the editor's own type, as a figure typed in another program would
// arrive.
void PutText(const QString& Text) {
    QGuiApplication::clipboard()->setText(Text);
}

// The sample image, made by polychar, at Path.
void MakeSample(const QString& Path, const QStringList& Options = {}) {
    // A failing QCOMPARE marks the test as failed but returns from this helper only, so the caller
    // still runs on to its own checks.
    QCOMPARE(QProcess::execute(QStringLiteral(POLYCHAR_CLI),
                               QStringList{QStringLiteral("make-sample"), Path} + Options),
             0);
}

}  // namespace

// The clipboard is the one thing these tests share besides the folder, and init empties it before
// each of them.
class CharacterClipboardTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir FDir;
    QString Path(const char* Name) const { return FDir.filePath(QString::fromLatin1(Name)); }

private slots:
    // Runs before every test and every data row. The clipboard outlives a window, so without this
    // the "Empty" row could paste what an earlier test had copied.
    void init() { QGuiApplication::clipboard()->clear(); }

    void TheMoreMenuHoldsBothWithTheirKeys() {
        TWindow w = ShowWindow();
        QAction* copy = Control<QAction>(*w.Form, "actCopyCharacter");
        QAction* paste = Control<QAction>(*w.Form, "actPasteCharacter");
        QVERIFY(MoreMenu(*w.Form)->actions().contains(copy));
        QVERIFY(MoreMenu(*w.Form)->actions().contains(paste));
        QCOMPARE(copy->text(), QStringLiteral("Copy Character"));
        QCOMPARE(paste->text(), QStringLiteral("Paste Character"));
        // These are the combinations that Press sends, so the other tests depend on them too.
        QCOMPARE(copy->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
        QCOMPARE(paste->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    }

    void CopyPutsDumpsShapeAsTextAndUnderItsOwnType() {
        MakeSample(Path("s.smc"));
        TWindow w = ShowWindow();
        QVERIFY(w.Form->OpenFile(Path("s.smc")));
        Show(*w.Form, 3);
        Copy(*w.Form);
        // The clipboard owns this object. It must not be deleted, nor used after the clipboard's
        // contents change.
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data->hasText());
        // The text and the editor's own type carry the same bytes, so a paste gets the same figure
        // from either.
        QCOMPARE(data->data(TCharacterClipboard::MimeType), data->text().toUtf8());
        const QJsonObject json = QJsonDocument::fromJson(data->text().toUtf8()).object();
        QStringList keys = json.keys();
        // Sorted so that the comparison doesn't depend on the order in which the keys come.
        keys.sort();
        // Neither an index nor an address is among them, so the copied figure isn't tied to the
        // place it came from.
        QCOMPARE(keys, (QStringList{QStringLiteral("points"), QStringLiteral("polygons"),
                                    QStringLiteral("polygonsNumbers"), QStringLiteral("unk1")}));
        // The same values polychar dump prints for character 3.
        QProcess dump;
        dump.start(QStringLiteral(POLYCHAR_CLI), {QStringLiteral("dump"), Path("s.smc")});
        QVERIFY(dump.waitForFinished(60000));
        // The characters are listed in order, so element 3 of the array is character 3.
        QJsonObject dumped = QJsonDocument::fromJson(dump.readAllStandardOutput())
                                 .object()[QStringLiteral("characters")]
                                 .toArray()[3]
                                 .toObject();
        // dump adds these two to say where the character lies. Without them the rest must be
        // equal, and since parsed values are compared, spacing and key order play no part.
        dumped.remove(QStringLiteral("index"));
        dumped.remove(QStringLiteral("address"));
        QCOMPARE(json, dumped);
    }

    void PasteBetweenTwoWindowsIsPolycharCopy() {
        // The two images are made with different options, so the paste has to cope with two files
        // that aren't laid out alike.
        MakeSample(Path("from.smc"), {QStringLiteral("--seed"), QStringLiteral("7")});
        MakeSample(Path("into.smc"), {QStringLiteral("--header")});
        // The other image's character 3, moved by a Flip By X so it differs from this one's.
        TWindow from = ShowWindow();
        QVERIFY(from.Form->OpenFile(Path("from.smc")));
        Show(*from.Form, 3);
        QTest::mouseClick(btnFlipByX(*from.Form), Qt::LeftButton);
        // The copy command below reads from.smc from disk, so the flipped figure has to be saved
        // for both ways to start from the same one. Save gives nullopt when it succeeds.
        QVERIFY(from.Form->Document().Save(Path("from.smc")) == std::nullopt);
        Copy(*from.Form);

        TWindow into = ShowWindow();
        QVERIFY(into.Form->OpenFile(Path("into.smc")));
        // 0x0C is the 12 handed to the copy command below.
        Show(*into.Form, 0x0C);
        Paste(*into.Form);
        const TCharacterDocument& s = into.Form->Core();
        // A paste is a single undo step, however many records it had to move.
        QCOMPARE(s.History().Entries().size(), size_t{1});
        QCOMPARE(QString::fromStdString(HistoryEntryText(s.History().Entries()[0])),
                 QStringLiteral("Paste Character, Character 0x0C"));
        QVERIFY(into.Dialogs->Messages.isEmpty());

        // into.smc on disk still holds the image from before the paste, because the window hasn't
        // saved yet. That makes the command start where the window started, so this must stay
        // ahead of the save below.
        QCOMPARE(QProcess::execute(QStringLiteral(POLYCHAR_CLI),
                                   {QStringLiteral("copy"), Path("into.smc"), QStringLiteral("3"),
                                    QStringLiteral("12"), QStringLiteral("-o"), Path("cli.smc"),
                                    QStringLiteral("--from"), Path("from.smc")}),
                 0);
        // Comparing the whole image covers the pointers and the moved records as well as the
        // pasted figure.
        QVERIFY(s.Rom().Bytes() == ReadBytes(Path("cli.smc")));

        // An edit after it, a save, and the file is what the window shows.
        QTest::mouseClick(btnShiftUp(*into.Form), Qt::LeftButton);
        QVERIFY(into.Form->Document().Save(Path("into.smc")) == std::nullopt);
        QVERIFY(ReadBytes(Path("into.smc")) == s.Rom().Bytes());
        // The save makes the current bytes the unmodified state, even though the history still
        // holds edits.
        QVERIFY(!into.Form->Document().IsModified());
    }

    void PasteIntoASharedRecordGivesBothTheFigure() {
        MakeSample(Path("shared.smc"));
        TWindow w = ShowWindow();
        QVERIFY(w.Form->OpenFile(Path("shared.smc")));
        Show(*w.Form, 3);
        Copy(*w.Form);
        // This character and SampleSharedWith point to one record in the sample image.
        Show(*w.Form, SampleSharedCharacter);
        Paste(*w.Form);
        const TCharacters& t = w.Form->Core().Characters();
        // The paste rewrites the shared record in place and doesn't give the pasted character one
        // of its own.
        QCOMPARE(t[SampleSharedWith].Address, t[SampleSharedCharacter].Address);
        QVERIFY(t[SampleSharedWith].ToArray() == t[3].ToArray());
        QVERIFY(t[SampleSharedCharacter].ToArray() == t[3].ToArray());
    }

    // An empty Message marks a figure that must be accepted. Any other text is the start of the
    // one message expected.
    void TypedJsonIsCheckedAsImportChecksIt_data() {
        QTest::addColumn<QString>("Text");
        QTest::addColumn<QString>("Message");
        // %1 is the polygon's corner list and %2 its parameters. A corner names point n by the
        // number 2n, so [0, 2, 4] takes the three points in turn.
        const QString figure = QStringLiteral(
            "{\"points\": [[0, -40], [40, 40], [-40, 40]], \"polygons\": [{\"points\": %1, "
            "\"parameters\": %2}], \"unk1\": [0, 0, 0], \"polygonsNumbers\": [[0, 0, 0, 0, 0, 0, "
            "0, 0]]}");
        QTest::newRow("Valid") << figure.arg(QStringLiteral("[0, 2, 4]"),
                                             QStringLiteral("[33, 33, 33]"))
                               << QString();
        // 300 is above 255, the largest byte. It stands second in its list, hence points[1] in the
        // message.
        QTest::newRow("NotAByte")
            << figure.arg(QStringLiteral("[0, 300, 4]"), QStringLiteral("[0, 0, 0]"))
            << QStringLiteral(
                   "Paste Character refused: the clipboard holds no valid character: "
                   "polygons[0].points[1]: 300 is not a byte");
        // Both lists have two entries, so the number of corners is what gets refused and not a
        // difference in length.
        QTest::newRow("TwoCorners")
            << figure.arg(QStringLiteral("[0, 2]"), QStringLiteral("[0, 0]"))
            << QStringLiteral(
                   "Paste Character refused: the clipboard holds no valid character: "
                   "polygons[0].points: 2 corners, a polygon has 3 to 255");
        // The expected text stops after the position, which leaves the parser's own wording open.
        QTest::newRow("NotJson") << QStringLiteral("Character 3, please")
                                 << QStringLiteral(
                                        "Paste Character refused: the clipboard holds "
                                        "no valid character: line 1, column 1: ");
        QTest::newRow("Empty") << QString()
                               << QStringLiteral(
                                      "Paste Character refused: the clipboard holds no "
                                      "character.");
    }

    void TypedJsonIsCheckedAsImportChecksIt() {
        QFETCH(QString, Text);
        QFETCH(QString, Message);
        MakeSample(Path("typed.smc"));
        TWindow w = ShowWindow();
        QVERIFY(w.Form->OpenFile(Path("typed.smc")));
        // A copy and not a reference, so it keeps the old bytes whatever the paste does.
        const std::vector<uint8_t> before = w.Form->Core().Rom().Bytes();
        // For the "Empty" row the clipboard stays as init cleared it, with no text on it at all,
        // which isn't the same as holding an empty text.
        if (!Text.isEmpty())
            PutText(Text);
        Paste(*w.Form);
        if (Message.isEmpty()) {
            QVERIFY(w.Dialogs->Messages.isEmpty());
            // The three points of the typed figure have arrived in the current character.
            QCOMPARE(w.Form->Core().Current().PointsCount, uint8_t{3});
            QCOMPARE(w.Form->Core().History().Entries().size(), size_t{1});
            return;
        }
        QCOMPARE(w.Dialogs->Messages.size(), 1);
        // Just the start is compared, and the full message is printed when it differs.
        QVERIFY2(w.Dialogs->Messages[0].startsWith(Message), qPrintable(w.Dialogs->Messages[0]));
        // A refusal must leave no trace: the same bytes, no history entry, and no unsaved changes
        // to ask about.
        QVERIFY(w.Form->Core().Rom().Bytes() == before);
        QVERIFY(w.Form->Core().History().Entries().empty());
        QVERIFY(!w.Form->Document().IsModified());
    }

    void APasteThatDoesNotFitChangesNothing() {
        // Character 1 ends at the end of the bank: character 0 cannot grow.
        TCharacters table = MakeTable({});
        // Its last byte becomes the last byte of the region, so no free byte is left behind it to
        // move records into.
        table[1].Address = CharacterRegionEnd(false) - table[1].Size();
        TWindow w = OpenWindowWith(Path("full.smc"), table);
        const std::vector<uint8_t> before = w.Form->Core().Rom().Bytes();
        // A valid square, 4 bytes larger than the triangle it would replace. It passes the check
        // of the JSON and is turned down only when the edit looks for room, hence "Edit refused"
        // and not "Paste Character refused".
        PutText(QStringLiteral(
            "{\"points\": [[0, 0], [9, 0], [9, 9], [0, 9]], \"polygons\": [{\"points\": [0, 2, "
            "4, 6], \"parameters\": [0, 0, 0, 0]}], \"unk1\": [0, 0, 0], \"polygonsNumbers\": "
            "[[0, 0, 0, 0, 0, 0, 0, 0]]}"));
        Paste(*w.Form);
        QCOMPARE(w.Dialogs->Messages.size(), 1);
        QVERIFY(w.Dialogs->Messages[0].startsWith(QStringLiteral("Edit refused")));
        QVERIFY(w.Form->Core().Rom().Bytes() == before);
        QVERIFY(w.Form->Core().History().Entries().empty());
        QVERIFY(!tlb1(*w.Form)->tbUndo->isEnabled());
    }
};

QTEST_MAIN(CharacterClipboardTest)
#include "character_clipboard_test.moc"
