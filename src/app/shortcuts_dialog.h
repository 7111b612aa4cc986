#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QAction;
class QMenu;
class QTableWidget;
class QWidget;

// One line of the "Keyboard Shortcuts" table.
struct TShortcutRow {
    QString Keys;  // e.g. "Ctrl+U, Ctrl+Z"
    QString Does;  // e.g. "Undo"
};

// The rows for a window's own shortcut actions (every action of Window with a key), in the
// order they were added, followed by the keys the view itself reads.
QList<TShortcutRow> ShortcutRows(const QWidget& Window);

// "Keyboard Shortcuts": a table of every key and what it does, with a Close button.
class TShortcutsDialog : public QDialog {
    Q_OBJECT
public:
    TShortcutsDialog(const QList<TShortcutRow>& Rows, QWidget* Parent);
    QTableWidget* Table() const { return FTable; }

private:
    QTableWidget* FTable;
};

// "Keyboard Shortcuts" in the More menu: one table at a time, closed with its button or
// Escape; it lists Window's keys as they are when it opens.
void AddShortcutsItem(QWidget* Window, QMenu* More);
