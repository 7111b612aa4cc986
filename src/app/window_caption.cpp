/*
 * Rebuilds the window title from the document's path and modified state whenever a file is opened
 * or saved or that state changes.
 */
#include "app/window_caption.h"

#include <QFileInfo>
#include <QWidget>

#include "app/editor_document.h"

namespace {
const QString Title = QStringLiteral("Brontel Polygonal Character Editor");
}

TWindowCaption::TWindowCaption(QWidget* Window, const TEditorDocument& Document)
    : QObject(Window), FWindow(Window), FDocument(Document) {
    connect(&Document, &TEditorDocument::FileOpened, this, &TWindowCaption::Update);
    connect(&Document, &TEditorDocument::FileSaved, this, &TWindowCaption::Update);
    connect(&Document, &TEditorDocument::ModifiedChanged, this, &TWindowCaption::Update);
    // No signal has arrived yet, so the first title is set directly.
    Update();
}

void TWindowCaption::Update() {
    const QString path = FDocument.FilePath();
    if (path.isEmpty()) {
        FWindow->setWindowTitle(Title);
        return;
    }
    const QString modified = FDocument.IsModified() ? QStringLiteral("*") : QString();
    // One arg call fills all three places in a single pass, so a file name containing "%3" is not
    // mistaken for a placeholder.
    FWindow->setWindowTitle(
        QStringLiteral("%1 - %2%3").arg(Title, QFileInfo(path).fileName(), modified));
}
