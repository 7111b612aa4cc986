#pragma once

#include <QObject>

class QWidget;
class TEditorDocument;

// The caption names the open file, "Brontel Polygonal Character Editor - NAME", with "*"
// while its image differs from what was opened or last saved: the same test as "Save
// changes?". Without a file it is the original caption.
class TWindowCaption : public QObject {
    Q_OBJECT
public:
    TWindowCaption(QWidget* Window, const TEditorDocument& Document);
    void Update();

private:
    QWidget* FWindow;
    const TEditorDocument& FDocument;
};
