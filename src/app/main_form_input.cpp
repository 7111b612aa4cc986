#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include "app/character_view.h"
#include "app/main_form.h"
#include "app/pointer_events.h"
#include "app/status_panels.h"
#include "app/vertex_marker.h"
#include "model/editing_session.h"
#include "model/status_texts.h"

namespace {
bool ArrowOf(int Key, TArrowKey& Arrow) {
    switch (Key) {
        case Qt::Key_Left:
            Arrow = TArrowKey::Left;
            return true;
        case Qt::Key_Up:
            Arrow = TArrowKey::Up;
            return true;
        case Qt::Key_Right:
            Arrow = TArrowKey::Right;
            return true;
        case Qt::Key_Down:
            Arrow = TArrowKey::Down;
            return true;
        default:
            return false;
    }
}

QPoint PositionOf(const QMouseEvent* Event) {
    return Event->position().toPoint();
}

// A menu shows a caption as it is: an ampersand would otherwise mark an access key.
QString MenuText(const std::string& Caption) {
    return QString::fromStdString(Caption).replace(QLatin1Char('&'), QStringLiteral("&&"));
}
}  // namespace

bool TForm1::eventFilter(QObject* Watched, QEvent* Event) {
    // Key preview: an arrow key that nudges a held marker never reaches the focused control.
    // Shortcuts (Shift with an arrow) have been taken before a key press gets here.
    if (Event->type() == QEvent::KeyPress && Watched->isWidgetType() &&
        static_cast<QWidget*>(Watched)->window() == this) {
        if (ArrowKeyPressed(static_cast<QKeyEvent*>(Event)->key())) {
            Event->accept();
            return true;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

bool TForm1::ArrowKeyPressed(int Key) {
    TArrowKey arrow;
    if (!ArrowOf(Key, arrow) || !FSession->KeyDown(arrow))
        return false;
    ShowCoordinates(FSession->LastCoordinates());
    return true;
}

void TForm1::ShowCoordinates(TPoint32 Coordinates) {
    const auto x = static_cast<int8_t>(Coordinates.X);
    const auto y = static_cast<int8_t>(Coordinates.Y);
    stat1->SetText(1, QString::fromStdString(CoordinatesDecimalText(x, y)));
    stat1->SetText(2, QString::fromStdString(CoordinatesHexText(x, y)));
}

void TForm1::PointerPressed(TPressTarget Target, QMouseEvent* Event) {
    const QPoint at = PositionOf(Event);
    const QPoint pixel = ViewPixelOf(Event->position(), FZoom);
    const TPressResult result = FSession->MouseDown(
        Target, ButtonOf(Event->button()), ModifiersOf(Event->modifiers()), pixel.x(), pixel.y());
    // One override per drag, however many edges the press hit: the release undoes it once.
    if (result.Cursor != TCursorRequest::Unchanged && !FCursorOverridden) {
        QApplication::setOverrideCursor(
            result.Cursor == TCursorRequest::SizeNS ? Qt::SizeVerCursor : Qt::SizeHorCursor);
        FCursorOverridden = true;
    }
    // Menus open where the pointer is on the screen, or at the pressed marker's corner.
    switch (result.Menu) {
        case TMenuKind::Marker:
            OpenMarkerMenu(Target.Marker);
            break;
        case TMenuKind::Edge:
            OpenEdgeMenu(img1->mapToGlobal(at));
            break;
        case TMenuKind::EmptySpace:
            OpenEmptySpaceMenu(img1->mapToGlobal(at));
            break;
        case TMenuKind::None:
            break;
    }
}

void TForm1::PointerMoved(TPressTarget Target, QMouseEvent* Event) {
    const QPoint at = ViewPixelOf(Event->position(), FZoom);
    ShowCoordinates(FSession->MouseMove(Target, ModifiersOf(Event->modifiers()), at.x(), at.y()));
}

void TForm1::PointerReleased() {
    FSession->MouseUp();
    // The cursor of a drag goes back to the arrow: undo our one override.
    if (FCursorOverridden) {
        QApplication::restoreOverrideCursor();
        FCursorOverridden = false;
    }
}

void TForm1::RunMenu(QMenu* Menu, QPoint GlobalPos) {
    // The menu takes the pointer and the keyboard until it closes, like any context menu, but
    // the press returns first: the chosen item's command then runs as an event of its own,
    // after the marker or view that got the press has finished with it (the command may
    // rebuild the markers).
    Menu->popup(GlobalPos);
}

void TForm1::OpenMarkerMenu(int Marker) {
    if (Marker < 0 || Marker >= static_cast<int>(FMarkers.size()))
        return;
    const QPoint corner = FMarkers[static_cast<size_t>(Marker)]->mapToGlobal(QPoint(0, 0));
    pm1->clear();
    for (const TMarkerMenuItem& item : FSession->MarkerMenu()) {
        QAction* action = pm1->addAction(MenuText(item.Caption));
        if (item.IsDeletePoint())
            connect(action, &QAction::triggered, this, [this] { FSession->DeletePoint(); });
        else
            connect(action, &QAction::triggered, this,
                    [this, polygon = item.Polygon] { FSession->DeattachPolygon(polygon); });
    }
    RunMenu(pm1, corner);
}

void TForm1::OpenEdgeMenu(QPoint GlobalPos) {
    SyncEdgeMenu();
    RunMenu(PopupMenu1, GlobalPos);
}

void TForm1::OpenEmptySpaceMenu(QPoint GlobalPos) {
    pm1->clear();
    QAction* action = pm1->addAction(QStringLiteral("Add New Polygon"));
    connect(action, &QAction::triggered, this, [this] { FSession->AddNewPolygon(); });
    RunMenu(pm1, GlobalPos);
}

void TForm1::SyncEdgeMenu() {
    const TEdgeMenuState& state = FSession->EdgeMenu();
    Add3DVolume1->setChecked(state.VolumeChecked);
    for (size_t i = 0; i < VolumeColorItems.size(); ++i) {
        VolumeColorItems[i]->setEnabled(state.ColorsEnabled);
        VolumeColorItems[i]->setChecked(state.ColorChecked[i]);
    }
}
