/*
 * Shows the image's history as a list and moves the document through it. Document signals lead to
 * RefreshIfShown, which skips a hidden window, and showEvent catches up when the window appears
 * again. Refresh builds the rows from the session, and RowClicked hands a row number back as a
 * history position, so the two numberings must stay the same.
 */
#include "app/history_window.h"

#include <QListWidget>
#include <QPalette>
#include <QVBoxLayout>

#include "app/editor_document.h"
#include "model/character_document.h"
#include "model/history_rows.h"

THistoryWindow::THistoryWindow(TEditorDocument& Document, QWidget* Parent)
    : QWidget(Parent, Qt::Tool), FDocument(Document), FList(new QListWidget(this)) {
    setObjectName(QStringLiteral("HistoryWindow"));
    setWindowTitle(QStringLiteral("History"));
    FList->setObjectName(QStringLiteral("HistoryList"));
    FList->setAccessibleName(QStringLiteral("History"));
    FList->setAccessibleDescription(
        QStringLiteral("Every state of the image since it was opened; click one to go back to it"));
    FList->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FList);
    resize(280, 360);
    // The document tells of a jump of many steps once, after the last.
    connect(&Document, &TEditorDocument::HistoryMoved, this, &THistoryWindow::RefreshIfShown);
    connect(&Document, &TEditorDocument::FileOpened, this, &THistoryWindow::RefreshIfShown);
    connect(&Document, &TEditorDocument::FileSaved, this, &THistoryWindow::RefreshIfShown);
    connect(FList, &QListWidget::itemClicked, this, &THistoryWindow::RowClicked);
}

void THistoryWindow::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    Refresh();
}

void THistoryWindow::RefreshIfShown() {
    if (isVisible())
        Refresh();
}

void THistoryWindow::Refresh() {
    const TCharacterDocument& session = FDocument.Core();
    // The same rows as `polychar edit --history` lists.
    std::vector<THistoryRow> rows;
    // Without an image rows stays empty, and the loop below then removes every item.
    if (session.HasImage())
        rows = HistoryRows(session.RomFileName(), session.History(), session.HistoryPosition());
    const int count = static_cast<int>(rows.size());
    // Rows are reused, so a long history costs string compares, not new items.
    while (FList->count() > count)
        delete FList->takeItem(FList->count() - 1);
    const QColor undone = palette().color(QPalette::Disabled, QPalette::Text);
    const QColor normal = palette().color(QPalette::Active, QPalette::Text);
    // Stays -1 when no row is current, as in an empty list; the selection is then left alone.
    int current = -1;
    for (int row = 0; row < count; ++row) {
        const THistoryRow& each = rows[static_cast<size_t>(row)];
        QString text = QString::fromStdString(each.Text);
        if (each.Saved)
            text += QLatin1String(SavedSuffix);
        QListWidgetItem* item = FList->item(row);
        // item() gives null past the end, and an item constructed with the list as parent is
        // appended, so it lands at this row: with 3 items and 5 rows, rows 3 and 4 are made here.
        if (!item)
            item = new QListWidgetItem(FList);
        if (item->text() != text)
            item->setText(text);
        // A new item's roles read as false, so a plain row keeps its default font.
        if (item->data(CurrentRole).toBool() != each.Current ||
            item->data(SavedRole).toBool() != each.Saved) {
            QFont font = item->font();
            font.setBold(each.Current);
            item->setFont(font);
            item->setData(CurrentRole, each.Current);
            item->setData(SavedRole, each.Saved);
        }
        // No role records the undone state, so the colour is set on every pass.
        item->setForeground(each.Undone ? undone : normal);
        if (each.Current)
            current = row;
    }
    if (current >= 0) {
        // Selecting from code emits no itemClicked, so RowClicked is not entered again.
        FList->setCurrentRow(current);
        FList->scrollToItem(FList->item(current));
    }
}

void THistoryWindow::RowClicked(QListWidgetItem* Item) {
    const int position = FList->row(Item);
    FDocument.Edit([position](TCharacterDocument& S) { S.GoToHistoryPosition(position); });
    // If the position did not move, this puts the selection back on the current row.
    Refresh();
}
