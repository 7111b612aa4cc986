/*
 * Shows the characters as a grid of clickable thumbnails that follows the document. A click on a
 * thumbnail emits its index, the window turns that into an edit of the document, and the
 * document's signals come back through Refresh, which moves the highlight and redraws stale
 * pictures. Pictures are made only while the window is visible, so showEvent calls Refresh again
 * to catch up. FDrawn and FValid hold what each thumbnail was last drawn from.
 */
#include "app/overview_window.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/editor_document.h"
#include "model/character_document.h"
#include "render/view_picture.h"

// The size is fixed at 128 + 2 * 3 = 134 pixels wide and 134 + 16 = 150 high; paintEvent relies on
// it to place the frame and the label.
TThumbnail::TThumbnail(int Index, QWidget* Parent) : QWidget(Parent), FIndex(Index) {
    setObjectName(QStringLiteral("thumbnail%1").arg(Index));
    setFixedSize(PictureSize + 2 * Border, PictureSize + 2 * Border + LabelHeight);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Character %1").arg(Index));
    setAccessibleDescription(QStringLiteral("Click to show this character in the editor"));
}

void TThumbnail::SetPicture(QImage Picture) {
    FPicture = std::move(Picture);
    update();
}

void TThumbnail::SetCurrent(bool Current) {
    if (FCurrent == Current)
        return;
    FCurrent = Current;
    update();
}

// The frame is a filled square, and the picture is drawn over it 3 pixels in, which leaves the
// rim. The label starts right below: frame.bottom() is 133, so its text box begins at y = 134.
// Index 25 is labelled 0x19.
void TThumbnail::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect frame(0, 0, PictureSize + 2 * Border, PictureSize + 2 * Border);
    painter.fillRect(
        frame, FCurrent ? palette().color(QPalette::Highlight) : palette().color(QPalette::Window));
    painter.drawImage(Border, Border, FPicture);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(
        QRect(0, frame.bottom() + 1, width(), LabelHeight), Qt::AlignCenter,
        QStringLiteral("0x%1").arg(
            QString::number(FIndex, 16).toUpper().rightJustified(2, QLatin1Char('0'))));
}

void TThumbnail::mousePressEvent(QMouseEvent* Event) {
    if (Event->button() == Qt::LeftButton)
        emit Clicked(FIndex);
}

TOverviewWindow::TOverviewWindow(TEditorDocument& Document, QWidget* Parent)
    : QWidget(Parent, Qt::Tool), FDocument(Document) {
    setObjectName(QStringLiteral("Overview"));
    setWindowTitle(QStringLiteral("Characters"));
    // The thumbnails scroll when the window is sized down to fit a small screen; it opens at
    // their full size.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("OverviewScroll"));
    scroll->setAccessibleName(QStringLiteral("Characters"));
    scroll->setAccessibleDescription(QStringLiteral("All 26 characters; click one to edit it"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* thumbnails = new QWidget(scroll);
    auto* grid = new QGridLayout(thumbnails);
    grid->setSpacing(4);
    for (int i = 0; i < CharacterCount; ++i) {
        auto* thumbnail = new TThumbnail(i, thumbnails);
        // Filled row by row: index 25 goes to row 4, column 1.
        grid->addWidget(thumbnail, i / Columns, i % Columns);
        connect(thumbnail, &TThumbnail::Clicked, this, [this](int Index) {
            FDocument.Edit([Index](TCharacterDocument& S) { S.SetCurrentCharacter(Index); });
        });
        FThumbnails[static_cast<size_t>(i)] = thumbnail;
    }
    scroll->setWidget(thumbnails);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    resize(thumbnails->sizeHint());
    // Every show, edit, undo, redo and open ends in one of these: the thumbnails follow at once.
    connect(&Document, &TEditorDocument::CharacterShown, this, &TOverviewWindow::Refresh);
    connect(&Document, &TEditorDocument::CharacterDrawn, this, &TOverviewWindow::Refresh);
    Refresh();
}

void TOverviewWindow::Refresh() {
    const TCharacterDocument& session = FDocument.Core();
    const TCharacters& characters = session.Characters();
    for (size_t i = 0; i < FThumbnails.size(); ++i) {
        // Hidden, the pictures wait for the next show; the highlight is cheap either way.
        FThumbnails[i]->SetCurrent(static_cast<int>(i) == session.CurrentCharacter());
        // FValid is needed besides the comparison: a record equal to the initial FDrawn entry
        // would otherwise never get its first picture.
        if (!isVisible() || (FValid[i] && SameRecord(FDrawn[i], characters[i])))
            continue;
        FDrawn[i] = characters[i];
        FValid[i] = true;
        FThumbnails[i]->SetPicture(CharacterImage(characters[i])
                                       .scaled(TThumbnail::PictureSize, TThumbnail::PictureSize,
                                               Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
}

// The widget already counts as visible when this event arrives, so Refresh draws whatever changed
// while it was hidden.
void TOverviewWindow::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    Refresh();
}
