#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

class QAction;
class QMenu;
class QWidget;
struct TEditingCommand;

// The toolkit's key sequences of a command's portable keys ("Shift+Up", "PgDown").
QList<QKeySequence> KeysOf(const TEditingCommand& Command);

// An action whose keys work in the whole window, whatever has the focus and whatever state a
// matching button is in; being a shortcut, it is taken before the key preview sees the key.
// In Menu as an item with Text, or tied to no control when Menu is null.
QAction* AddKeyedAction(QWidget* Window, const char* Name, const QList<QKeySequence>& Keys,
                        QMenu* Menu = nullptr, const QString& Text = {});
