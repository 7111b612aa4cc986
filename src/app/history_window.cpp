#include "app/history_window.h"

#include <QFileInfo>
#include <QListWidget>
#include <QPalette>
#include <QVBoxLayout>

#include "app/editor_document.h"
#include "model/editing_session.h"

THistoryWindow::THistoryWindow(TEditorDocument& Document, QWidget* Parent)
    : QWidget(Parent, Qt::Tool), FDocument(Document), FList(new QListWidget(this)) {
    setObjectName(QStringLiteral("HistoryWindow"));
    setWindowTitle(QStringLiteral("History"));
    FList->setObjectName(QStringLiteral("HistoryList"));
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
    const TEditingSession& session = FDocument.Session();
    QStringList rows;
    if (session.HasImage()) {
        rows << QStringLiteral("Opened %1")
                    .arg(QFileInfo(QString::fromStdString(session.RomFileName())).fileName());
        for (const THistoryEntry& entry : session.History().Entries())
            rows << QString::fromStdString(HistoryEntryText(entry));
    }
    const int current = session.HistoryPosition();
    const int saved = session.History().SavedPosition();
    // Rows are reused, so a long history costs string compares, not new items.
    while (FList->count() > rows.size())
        delete FList->takeItem(FList->count() - 1);
    const QColor undone = palette().color(QPalette::Disabled, QPalette::Text);
    const QColor normal = palette().color(QPalette::Active, QPalette::Text);
    for (int row = 0; row < rows.size(); ++row) {
        const QString text = row == saved ? rows[row] + QLatin1String(SavedSuffix) : rows[row];
        QListWidgetItem* item = FList->item(row);
        if (!item)
            item = new QListWidgetItem(FList);
        if (item->text() != text)
            item->setText(text);
        const bool isCurrent = row == current;
        if (item->data(CurrentRole).toBool() != isCurrent ||
            item->data(SavedRole).toBool() != (row == saved)) {
            QFont font = item->font();
            font.setBold(isCurrent);
            item->setFont(font);
            item->setData(CurrentRole, isCurrent);
            item->setData(SavedRole, row == saved);
        }
        item->setForeground(row > current ? undone : normal);
    }
    if (current >= 0 && current < FList->count()) {
        FList->setCurrentRow(current);
        FList->scrollToItem(FList->item(current));
    }
}

void THistoryWindow::RowClicked(QListWidgetItem* Item) {
    const int position = FList->row(Item);
    FDocument.Edit([position](TEditingSession& S) { S.GoToHistoryPosition(position); });
    Refresh();
}
