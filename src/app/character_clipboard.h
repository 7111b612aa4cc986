#pragma once

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QWidget;
class TEditorDocument;

// "Copy Character" and "Paste Character" in the More menu (Ctrl+Shift+C, Ctrl+Shift+V): the
// character shown goes onto the system clipboard as JSON in dump's per-character shape, as
// text and under the program's own type; a paste replaces the character shown by the
// clipboard's as one edit. A figure under the program's own type was copied from an image and
// is taken as it stands; plain text (another program, a text editor) is checked as import
// checks a character that changed.
class TCharacterClipboard : public QObject {
    Q_OBJECT
public:
    static const QString MimeType;

    TCharacterClipboard(QWidget* Window, QMenu* More, TEditorDocument& Document);
    void Copy();
    // False when refused (the document's message said why) or there is no image.
    bool Paste();

private:
    TEditorDocument& FDocument;
};
