/*
 * Works out where a tool window opens and records where it goes afterwards. All placing is done on
 * the outer rectangle, frame included, and the frame is taken off again just before the resize.
 * Settings are read and written under the window's object name, so that name has to be set before
 * PlaceToolWindow is called.
 */
#include "app/tool_window_place.h"

#include <QEvent>
#include <QLayout>
#include <QWidget>

#include "app/desktop.h"
#include "app/editor_settings.h"
#include "app/window_placement.h"

namespace {
// Remembers where its tool window is whenever the user (or the window manager) moves or
// resizes it while shown.
class TPlaceKeeper : public QObject {
public:
    // The tool window is the parent, so the filter lives exactly as long as the window it watches.
    explicit TPlaceKeeper(QWidget& Tool) : QObject(&Tool), FTool(Tool) {
        Tool.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        // Events of a hidden window are ignored, so the placing done in code before the first show
        // is not saved as the user's choice.
        if (Watched == &FTool && FTool.isVisible() &&
            (Event->type() == QEvent::Move || Event->type() == QEvent::Resize))
            EditorSettings::SetToolWindowPlace(FTool.objectName(), {FTool.pos(), FTool.size()});
        // The event is only observed; returning true would keep it from the window.
        return false;
    }

private:
    QWidget& FTool;
};
}  // namespace

void PlaceToolWindow(QWidget& Tool, const QWidget& Editor, const TDesktop& Desktop) {
    const QRect area = Desktop.AvailableArea(Editor);
    // Not framed yet: the editor's frame is the best guess at the one it will have.
    const QMargins frame = FrameMargins(Editor);
    QRect place;
    if (const auto saved = EditorSettings::ToolWindowPlace(Tool.objectName())) {
        // pos() includes the frame but size() does not, so only the saved size grows: 300 by 200
        // with margins of 8 left, right and below and 31 above becomes 316 by 239.
        place = QRect(saved->topLeft(), saved->size().grownBy(frame));
        if (area.isValid())
            place = WindowPlacement::KeptInside(
                QRect(place.topLeft(), place.size().boundedTo(area.size())), area);
    } else {
        if (QLayout* layout = Tool.layout())
            layout->activate();
        // A size set explicitly by the window is respected; otherwise the layout's hint decides,
        // which is why the layout is activated first.
        const QSize wanted = Tool.testAttribute(Qt::WA_Resized)
                                 ? Tool.size()
                                 : Tool.sizeHint().expandedTo(Tool.minimumSizeHint());
        // Without a usable screen area the window goes directly right of the editor. topRight() is
        // the last column inside: an editor at 100 and 800 wide ends at 899, so the tool starts at
        // 900.
        place =
            area.isValid()
                ? WindowPlacement::BesideEditor(Editor.frameGeometry(), wanted.grownBy(frame), area)
                : QRect(Editor.frameGeometry().topRight() + QPoint(1, 0), wanted.grownBy(frame));
    }
    Tool.resize(place.size().shrunkBy(frame));
    Tool.move(place.topLeft());
    new TPlaceKeeper(Tool);
}
