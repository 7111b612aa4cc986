/*
 * Builds and shows the table of keyboard shortcuts. ShortcutRows walks the actions attached to the
 * window, describes each one that has a key and adds a fixed row for the arrow keys. The dialog
 * copies those rows into a read-only table and sizes itself around it, and the menu item joins
 * both steps on each click.
 */
#include "app/shortcuts_dialog.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeySequence>
#include <QMenu>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include "model/editing_commands.h"

namespace {
// Looks the action up by object name. Table entries with an empty name are skipped, or an unnamed
// action would match the first of them. An action found in neither the table nor by its text is
// listed under its object name.
QString WhatItDoes(const QAction& Action) {
    // The commands' actions carry no text of their own: the command table says.
    for (const TEditingCommand& command : EditingCommands())
        if (*command.ActionName && Action.objectName() == QLatin1String(command.ActionName))
            return QString::fromUtf8(command.Describes);
    QString text = Action.text();
    // An ampersand marks the access key in a menu text: "&Undo" is listed as "Undo".
    text.remove(QLatin1Char('&'));
    return text.isEmpty() ? Action.objectName() : text;
}
}  // namespace

QList<TShortcutRow> ShortcutRows(const QWidget& Window) {
    QList<TShortcutRow> rows;
    for (const QAction* action : Window.actions()) {
        QStringList keys;
        for (const QKeySequence& key : action->shortcuts())
            keys << key.toString(QKeySequence::NativeText);
        // Several keys of one action share a row; an action without a key gets none.
        if (!keys.isEmpty())
            rows.push_back({keys.join(QStringLiteral(", ")), WhatItDoes(*action)});
    }
    // No action is read for these keys, so their row is written by hand and must be kept in step
    // with what the arrow keys do.
    rows.push_back({QStringLiteral("Left, Right, Up, Down"),
                    QStringLiteral("While a vertex is held with the left button: move it by one "
                                   "pixel")});
    return rows;
}

TShortcutsDialog::TShortcutsDialog(const QList<TShortcutRow>& Rows, QWidget* Parent)
    : QDialog(Parent), FTable(new QTableWidget(static_cast<int>(Rows.size()), 2, this)) {
    setObjectName(QStringLiteral("ShortcutsDialog"));
    setWindowTitle(QStringLiteral("Keyboard Shortcuts"));
    FTable->setHorizontalHeaderLabels({QStringLiteral("Key"), QStringLiteral("Action")});
    FTable->verticalHeader()->hide();
    FTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FTable->setSelectionMode(QAbstractItemView::NoSelection);
    for (int row = 0; row < Rows.size(); ++row) {
        FTable->setItem(row, 0, new QTableWidgetItem(Rows[row].Keys));
        FTable->setItem(row, 1, new QTableWidgetItem(Rows[row].Does));
    }
    FTable->resizeColumnsToContents();
    FTable->horizontalHeader()->setStretchLastSection(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so its click arrives as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FTable);
    layout->addWidget(buttons);
    // The whole table without scroll bars, as far as the screen allows.
    FTable->resizeRowsToContents();
    // The hidden vertical header still knows the sum of the row heights, so its length serves as
    // the height of the table's body.
    const int frame = 2 * FTable->frameWidth();
    QSize table(FTable->horizontalHeader()->length() + frame,
                FTable->horizontalHeader()->height() + FTable->verticalHeader()->length() + frame);
    // The margin leaves room for the button and the window frame: on an available area of 1920 by
    // 1080 the table gets at most 1840 by 920.
    if (const QScreen* screen = Parent ? Parent->screen() : QGuiApplication::primaryScreen())
        table = table.boundedTo(screen->availableGeometry().size() - QSize(80, 160));
    FTable->setMinimumSize(table);
    adjustSize();
}

void AddShortcutsItem(QWidget* Window, QMenu* More) {
    QAction* item = More->addAction(QStringLiteral("Keyboard Shortcuts"));
    item->setObjectName(QStringLiteral("actShortcuts"));
    QObject::connect(item, &QAction::triggered, Window, [Window] {
        // open() returns at once, so the dialog has to live on the heap. Without WA_DeleteOnClose
        // each closed dialog would stay behind as a child of Window.
        auto* dialog = new TShortcutsDialog(ShortcutRows(*Window), Window);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    });
}
