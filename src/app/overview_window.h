#pragma once

#include <QImage>
#include <QWidget>
#include <array>
#include <vector>

#include "model/character.h"

class TEditorDocument;

// One thumbnail of the overview: the view's picture of a character at half size with its
// index under it; the character shown in the editor is framed in the highlight colour.
class TThumbnail : public QWidget {
    Q_OBJECT
public:
    static constexpr int PictureSize = 128;
    static constexpr int Border = 3;
    static constexpr int LabelHeight = 16;

    TThumbnail(int Index, QWidget* Parent);
    int Index() const { return FIndex; }
    const QImage& Picture() const { return FPicture; }
    void SetPicture(QImage Picture);
    bool IsCurrent() const { return FCurrent; }
    void SetCurrent(bool Current);

signals:
    void Clicked(int Index);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;

private:
    int FIndex;
    QImage FPicture;
    bool FCurrent = false;
};

// "Characters": a non-modal tool window with all 26 characters as thumbnails. A click shows
// that character in the editor; whenever the document shows or redraws a character, the
// thumbnails whose records changed are redrawn and the highlight moves.
class TOverviewWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int Columns = 6;

    TOverviewWindow(TEditorDocument& Document, QWidget* Parent);
    void Refresh();
    TThumbnail* Thumbnail(int Index) const { return FThumbnails[static_cast<size_t>(Index)]; }

protected:
    void showEvent(QShowEvent* Event) override;

private:
    TEditorDocument& FDocument;
    std::array<TThumbnail*, CharacterCount> FThumbnails{};
    // What each thumbnail was drawn from; a record that still equals it is not redrawn.
    std::array<TCharacter, CharacterCount> FDrawn{};
    std::array<bool, CharacterCount> FValid{};
};
