#include "app/window_placement.h"

#include <algorithm>
#include <array>

namespace WindowPlacement {
namespace {
int Covered(const QRect& Tool, const QRect& Editor) {
    const QRect overlap = Tool.intersected(Editor);
    return overlap.isEmpty() ? 0 : overlap.width() * overlap.height();
}
}  // namespace

QRect KeptInside(const QRect& Frame, const QRect& Area) {
    QRect kept = Frame;
    // Right and bottom first, so that the top-left wins when the frame is larger than Area.
    kept.moveRight(std::min(kept.right(), Area.right()));
    kept.moveBottom(std::min(kept.bottom(), Area.bottom()));
    kept.moveLeft(std::max(kept.left(), Area.left()));
    kept.moveTop(std::max(kept.top(), Area.top()));
    return kept;
}

QRect BesideEditor(const QRect& Editor, QSize Tool, const QRect& Area) {
    const QSize size = Tool.boundedTo(Area.size());
    const auto at = [&](int Left, int Top) { return KeptInside(QRect({Left, Top}, size), Area); };
    const QRect right = at(Editor.right() + 1, Editor.top());
    if (right.left() > Editor.right())
        return right;
    const QRect left = at(Editor.left() - size.width(), Editor.top());
    if (left.right() < Editor.left())
        return left;
    // Neither side has room: the least covering of the places against each edge of Area and
    // above and below the editor, in this order when they tie.
    const std::array<QRect, 4> places = {
        at(Area.right(), Editor.top()), at(Area.left() - size.width(), Editor.top()),
        at(Editor.left(), Editor.bottom() + 1), at(Editor.left(), Editor.top() - size.height())};
    return *std::min_element(places.begin(), places.end(), [&](const QRect& A, const QRect& B) {
        return Covered(A, Editor) < Covered(B, Editor);
    });
}
}  // namespace WindowPlacement
