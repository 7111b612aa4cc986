#pragma once

#include <QObject>
#include <QStringList>

class QMenu;
class TEditorDocument;
class TFileController;

// "Open Recent" in the More menu: the last images opened or saved, newest first, each with its
// full path as a tooltip, then "Clear Recent Files". A listed file that has gone is reported
// when chosen and leaves the list. The folder of the last one is where file dialogs start.
class TRecentFiles : public QObject {
    Q_OBJECT
public:
    TRecentFiles(QMenu* More, const TEditorDocument& Document, TFileController& Files);
    QStringList Files() const;

private:
    void NoteFileUsed(const QString& Path);
    void Rebuild();
    void OpenRecent(const QString& Path);

    QMenu* FMenu;
    TFileController& FFiles;
};
