#include <QFileInfo>
#include <QTimer>

#include "app/editor_settings.h"
#include "app/main_form.h"
#include "model/editing_session.h"

namespace {
const QString Title = QStringLiteral("Brontel Polygonal Character Editor");
}

// The caption names the open file, with "*" while its image differs from what was opened or
// last saved: the same test as "Save changes?".
void TForm1::UpdateCaption() {
    const QString path = QString::fromStdString(FSession->RomFileName());
    if (!FSession->HasImage() || path.isEmpty()) {
        setWindowTitle(Title);
        return;
    }
    const QString modified = FSession->IsModified() ? QStringLiteral("*") : QString();
    setWindowTitle(QStringLiteral("%1 - %2%3").arg(Title, QFileInfo(path).fileName(), modified));
}

void TForm1::CaptionMayChange() {
    // The history tells of an edit before the session writes it into the image: look once the
    // edit is done.
    if (FCaptionPending)
        return;
    FCaptionPending = true;
    QTimer::singleShot(0, this, [this] {
        FCaptionPending = false;
        UpdateCaption();
    });
}

QString TForm1::StartFolder() const {
    const QString path = QString::fromStdString(FSession->RomFileName());
    if (FSession->HasImage() && !path.isEmpty())
        return QFileInfo(path).absolutePath();
    return EditorSettings::LastFolder();
}

void TForm1::NoteFileUsed(const QString& Path) {
    UpdateCaption();
    EditorSettings::AddRecentFile(Path);
    EditorSettings::SetLastFolder(QFileInfo(Path).absolutePath());
    RebuildRecentMenu();
}
