#pragma once

#include <QMouseEvent>
#include <QWidget>

// The 6 x 6 circle that stands over vertex Index of the character shown: white inside with a
// black outline. It reports its pointer events, with positions relative to itself, so the
// window can hand them to the editing session.
class TVertexMarker : public QWidget {
    Q_OBJECT
public:
    static constexpr int Size = 6;
    TVertexMarker(int Index, QWidget* Parent);
    int Index() const { return FIndex; }

signals:
    void Pressed(int Index, QMouseEvent* Event);
    void Moved(int Index, QMouseEvent* Event);
    void Released(int Index, QMouseEvent* Event);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    int FIndex;
};
