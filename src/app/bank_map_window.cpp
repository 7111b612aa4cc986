/*
 * Draws the bank of the open image as a picture, describes the byte under the pointer and shows
 * the character whose record is clicked. Refresh builds the map and picture from the session when
 * the document signals a change or the window is shown. The view turns pointer positions into
 * offsets by the window's own map, to which it holds only a pointer, and signals them back. A
 * click just edits the document; the new picture follows from the document's signals.
 */
#include "app/bank_map_window.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "app/editor_document.h"
#include "model/character_document.h"
#include "render/bank_map_picture.h"

TBankMapView::TBankMapView(QWidget* Parent) : QWidget(Parent) {
    setObjectName(QStringLiteral("BankMapView"));
    // Without tracking, Qt sends move events only while a button is held, and hovering would show
    // nothing.
    setMouseTracking(true);
}

// Map is not copied, so it must live as long as the view uses it; null means no map, and then
// moves give -1 and clicks are ignored.
void TBankMapView::SetPicture(QImage Picture, const TBankMap* Map) {
    FMap = Map;
    if (Picture.size() != FPicture.size())
        setFixedSize(Picture.size());
    FPicture = std::move(Picture);
    update();
}

void TBankMapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, FPicture);
}

void TBankMapView::mouseMoveEvent(QMouseEvent* Event) {
    const QPoint at = Event->position().toPoint();
    emit Hovered(FMap ? BankMapPicture::OffsetAt(*FMap, at.x(), at.y()) : -1);
}

void TBankMapView::mousePressEvent(QMouseEvent* Event) {
    const QPoint at = Event->position().toPoint();
    if (Event->button() == Qt::LeftButton && FMap)
        emit Clicked(BankMapPicture::OffsetAt(*FMap, at.x(), at.y()));
}

void TBankMapView::leaveEvent(QEvent*) {
    emit Hovered(-1);
}

namespace {

// At least six upper-case digits, so 0x4F gives 0x00004F; longer values are not cut. The prefix is
// added after toUpper to keep its small x.
QString Hex6(int64_t Value) {
    return QStringLiteral("0x") +
           QString::number(Value, 16).toUpper().rightJustified(6, QLatin1Char('0'));
}

// What the byte at Offset is, when it is no record's.
QString ByteText(const TBankMap& Map, int64_t Offset) {
    // Bytes starts at the region, not at the file: an Offset equal to RegionStart reads entry 0.
    switch (Map.Bytes[static_cast<size_t>(Offset - Map.RegionStart)]) {
        case PointerTableByte:
            return QStringLiteral("Pointer table, %1 to %2, 52 bytes")
                .arg(Hex6(Map.RegionStart), Hex6(Map.RecordsStart - 1));
        case BetweenByte:
            return QStringLiteral("%1: between records").arg(Hex6(Offset));
        default:
            return QStringLiteral("%1: free to the end of the bank").arg(Hex6(Offset));
    }
}

}  // namespace

TBankMapWindow::TBankMapWindow(TEditorDocument& Document, QWidget* Parent)
    : QWidget(Parent, Qt::Tool),
      FDocument(Document),
      FView(new TBankMapView(this)),
      FSummary(new QLabel(this)),
      FOutside(new QLabel(this)),
      FHover(new QLabel(this)) {
    setObjectName(QStringLiteral("BankMap"));
    setWindowTitle(QStringLiteral("Bank Map"));
    FSummary->setObjectName(QStringLiteral("BankSummary"));
    FOutside->setObjectName(QStringLiteral("BankOutside"));
    FHover->setObjectName(QStringLiteral("BankHover"));
    FOutside->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FView);
    layout->addWidget(FHover);
    layout->addWidget(FSummary);
    layout->addWidget(FOutside);
    // Keeps the window at its layout's size, so it follows a picture of another size and the
    // outside label coming or going.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(FView, &TBankMapView::Hovered, this, &TBankMapWindow::ShowHovered);
    connect(FView, &TBankMapView::Clicked, this, &TBankMapWindow::ShowClicked);
    // Every show, edit, undo, redo, jump and open ends in one of these.
    connect(&Document, &TEditorDocument::CharacterShown, this, &TBankMapWindow::Refresh);
    connect(&Document, &TEditorDocument::CharacterDrawn, this, &TBankMapWindow::Refresh);
    connect(&Document, &TEditorDocument::HistoryMoved, this, &TBankMapWindow::Refresh);
    Refresh();
}

void TBankMapWindow::Refresh() {
    const TCharacterDocument& session = FDocument.Core();
    if (!session.HasImage()) {
        FMap = TBankMap{};
        // Forgets what was drawn, so the next image is drawn even if its layout is the same or the
        // window is hidden.
        FDrawn.reset();
        FView->SetPicture(QImage(), nullptr);
        FSummary->setText(QStringLiteral("No image is open."));
        FOutside->hide();
        FHover->clear();
        return;
    }
    // Hidden, the picture waits for the next show; but the first is drawn at once, so the
    // window has its size before it is first placed.
    if (!isVisible() && FDrawn)
        return;
    // A drag redraws at every move, but moves no record: the picture stays as it is.
    std::pair<TTableLayout, int> drawn{LayoutOf(session.Characters()), session.CurrentCharacter()};
    // The current character counts too: choosing another leaves the layout equal but changes the
    // picture.
    if (FDrawn && *FDrawn == drawn)
        return;
    FMap = BankMapOf(drawn.first, session.HasCopierHeader());
    FDrawn = drawn;
    FView->SetPicture(BankMapImage(FMap, drawn.second), &FMap);
    FSummary->setText(QString::fromStdString(BankSummaryLine(FMap)));
    QStringList outside;
    for (const std::string& line : OutsideRecordTexts(FMap))
        outside << QString::fromStdString(line);
    FOutside->setText(outside.join(QLatin1Char('\n')));
    FOutside->setVisible(!outside.isEmpty());
    // The map can change under a resting pointer, which sends no move event, so the text is made
    // again for the last offset.
    ShowHovered(FHoveredOffset);
}

void TBankMapWindow::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    // Catches up on changes skipped while hidden; Qt already counts the widget as visible here, so
    // Refresh does not turn back.
    Refresh();
}

void TBankMapWindow::ShowHovered(int64_t Offset) {
    // Stored before the early return, so leaving the view is remembered as -1 and a later Refresh
    // does not bring the old text back.
    FHoveredOffset = Offset;
    if (Offset < 0 || FMap.Bytes.empty()) {
        FHover->clear();
        return;
    }
    const TBankRecord* record = FMap.RecordAt(Offset);
    FHover->setText(record ? QString::fromStdString(BankRecordText(*record))
                           : ByteText(FMap, Offset));
}

void TBankMapWindow::ShowClicked(int64_t Offset) {
    // Null over the pointer table, gaps and free space, where a click does nothing.
    const TBankRecord* record = FMap.RecordAt(Offset);
    if (!record)
        return;
    // A shared record's characters are all shown by it: the one in the editor stays.
    const int current = FDocument.Core().CurrentCharacter();
    const auto& characters = record->Characters;
    // For a record shared by characters 3 and 7, a click keeps 7 if it is current; with 5 current
    // it goes to 3, the first in the list.
    const int shown = std::find(characters.begin(), characters.end(), current) != characters.end()
                          ? current
                          : characters.front();
    // The number is captured by value; the edit can lead to Refresh, which replaces FMap, so
    // record must not be used after this.
    FDocument.Edit([shown](TCharacterDocument& S) { S.SetCurrentCharacter(shown); });
}
