#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "app/main_form.h"

namespace {
// The one local file a drag carries; empty when it carries several, or anything else.
QString DroppedFile(const QMimeData* Data) {
    if (!Data || !Data->hasUrls())
        return {};
    const QList<QUrl> urls = Data->urls();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile())
        return {};
    return urls.constFirst().toLocalFile();
}
}  // namespace

void TForm1::dragEnterEvent(QDragEnterEvent* Event) {
    if (!DroppedFile(Event->mimeData()).isEmpty())
        Event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* Event) {
    const QString path = DroppedFile(Event->mimeData());
    if (path.isEmpty())
        return;
    Event->acceptProposedAction();
    // The drag's source waits for the drop to return: ask "Save changes?" after it has.
    QTimer::singleShot(0, this, [this, path] { OpenDropped(path); });
}

// A dropped file opens exactly as one chosen in the Open dialog.
void TForm1::OpenDropped(const QString& Path) {
    if (ConfirmDropChanges())
        OpenFile(Path);
}
