#pragma once

#include <QImage>
#include <QWidget>
#include <optional>

#include "model/bank_map.h"

class QLabel;
class TEditorDocument;

// The picture of the bank map, one cell per byte; tells which byte the pointer is over and
// which one was clicked.
class TBankMapView : public QWidget {
    Q_OBJECT
public:
    explicit TBankMapView(QWidget* Parent);
    void SetPicture(QImage Picture, const TBankMap* Map);
    const QImage& Picture() const { return FPicture; }
    QSize sizeHint() const override { return FPicture.size(); }

signals:
    // The file offset of the byte under the pointer, -1 when it is over none.
    void Hovered(int64_t Offset);
    void Clicked(int64_t Offset);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void leaveEvent(QEvent* Event) override;

private:
    QImage FPicture;
    const TBankMap* FMap = nullptr;
};

// "Bank Map": a non-modal tool window with the character region drawn byte by byte, the line
// that sums it up and the records a damaged image holds outside it. Hovering a record names it;
// clicking it shows its character in the editor. It follows every show and redraw of the
// document, so every edit, undo, redo, jump and open.
class TBankMapWindow : public QWidget {
    Q_OBJECT
public:
    TBankMapWindow(TEditorDocument& Document, QWidget* Parent);
    void Refresh();
    const TBankMap& Map() const { return FMap; }
    TBankMapView* View() const { return FView; }
    QLabel* Summary() const { return FSummary; }
    QLabel* Outside() const { return FOutside; }
    QLabel* HoverText() const { return FHover; }

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void ShowHovered(int64_t Offset);
    void ShowClicked(int64_t Offset);

    TEditorDocument& FDocument;
    TBankMapView* FView;
    QLabel* FSummary;
    QLabel* FOutside;
    QLabel* FHover;
    TBankMap FMap;
    // What the picture was drawn from; the same layout and character draw the same picture.
    std::optional<std::pair<TTableLayout, int>> FDrawn;
    int64_t FHoveredOffset = -1;
};
