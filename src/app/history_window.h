#pragma once

#include <QWidget>

class QListWidget;
class QListWidgetItem;
class TEditorDocument;

// The "History" tool window: "Opened NAME" and then every entry of the image's history, the
// current position marked (bold, the entries after it greyed as undone), "(saved)" after the
// position where the image was last saved or opened. Clicking a row undoes or redoes to just
// after that entry. Follows the document through every edit, undo, redo, open and save.
class THistoryWindow : public QWidget {
    Q_OBJECT
public:
    // Roles of each row's item: whether it is the current position, the saved one.
    static constexpr int CurrentRole = Qt::UserRole + 1;
    static constexpr int SavedRole = Qt::UserRole + 2;
    static constexpr const char* SavedSuffix = "  (saved)";

    THistoryWindow(TEditorDocument& Document, QWidget* Parent);

    QListWidget* List() const { return FList; }
    // Brings the list up to date.
    void Refresh();

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void RefreshIfShown();
    void RowClicked(QListWidgetItem* Item);

    TEditorDocument& FDocument;
    QListWidget* FList;
};
