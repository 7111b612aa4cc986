/*
 * Turns a command's portable key names into Qt key sequences and binds them to window-wide
 * actions.
 */
#include "app/keyed_action.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "model/editing_commands.h"

QList<QKeySequence> KeysOf(const TEditingCommand& Command) {
    QList<QKeySequence> keys;
    for (const char* key : Command.Keys)
        keys << QKeySequence::fromString(QString::fromUtf8(key), QKeySequence::PortableText);
    return keys;
}

QAction* AddKeyedAction(QWidget* Window, const char* Name, const QList<QKeySequence>& Keys,
                        QMenu* Menu, const QString& Text) {
    QAction* action = Menu ? Menu->addAction(Text) : new QAction(Window);
    action->setObjectName(QLatin1String(Name));
    action->setShortcuts(Keys);
    action->setShortcutContext(Qt::WindowShortcut);
    // A menu's action is added to the window too, so its keys do not depend on the menu alone.
    Window->addAction(action);
    return action;
}
