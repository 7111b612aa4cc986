/*
 * Passes the window's pointer, arrow-key and menu events to the document's editing session and
 * shows the answers as cursors, menus, status texts and marker widgets. Presses on the view and on
 * a marker share one path: the handlers call the session through FDocument.Edit and act on what it
 * returns. A menu command works on what the last press left selected, so the press has to reach
 * the session first. In the other direction, the document's signals redraw the view and bring
 * FMarkers, which matches the session's marker list index by index, up to date.
 */
#include "app/view_controller.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include "app/character_view.h"
#include "app/editor_document.h"
#include "app/pointer_events.h"
#include "app/status_panels.h"
#include "app/vertex_marker.h"
#include "model/status_texts.h"
#include "model/view_interaction.h"

namespace {
// Arrow is written only when the result is true; after false it may still be unset and must not be
// read.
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

// A menu shows a caption as it is: an ampersand would otherwise mark an access key.
QString MenuText(const std::string& Caption) {
    return QString::fromStdString(Caption).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The menu takes the pointer and the keyboard until it closes, like any context menu, but the
// press returns first: the chosen item's command then runs as an event of its own, after the
// marker or view that got the press has finished with it (the command may rebuild the
// markers).
void RunMenu(QMenu* Menu, QPoint GlobalPos) {
    Menu->popup(GlobalPos);
}
}  // namespace

// The base class is built before the members, so Controls.Window is read before Controls is moved
// from; the body then uses FControls. The window owns this object as its parent, while Document is
// only referenced and has to outlive it.
TViewController::TViewController(TViewControls Controls, TEditorDocument& Document)
    : QObject(Controls.Window), FControls(std::move(Controls)), FDocument(Document) {
    TCharacterView* view = FControls.View;
    connect(view, &TCharacterView::Pressed, this,
            [this](QMouseEvent* Event) { PointerPressed(TPressTarget::View(), Event); });
    connect(view, &TCharacterView::Moved, this,
            [this](QMouseEvent* Event) { PointerMoved(TPressTarget::View(), Event); });
    connect(view, &TCharacterView::Released, this, [this](QMouseEvent*) { PointerReleased(); });
    // Both functions ask the session anew at each call, so no picture is held here that an edit
    // could make stale.
    view->SetPictureSource(
        {[&Document]() -> const TPicture& { return Document.Interaction().ViewLayer(); },
         [&Document]() -> const TPicture& { return Document.Interaction().ViewPicture(); }});
    connect(&Document, &TEditorDocument::CharacterShown, this, &TViewController::ShowCharacter);
    connect(&Document, &TEditorDocument::CharacterDrawn, this, &TViewController::DrawCharacter);

    connect(FControls.Volume, &QAction::triggered, this, &TViewController::Add3DVolume1Click);
    // Items count from 1, so the first colour action sends 1, while SyncEdgeMenu indexes the same
    // list from 0. The number is copied into the lambda because i is gone when the action fires.
    for (size_t i = 0; i < FControls.Colours.size(); ++i)
        connect(FControls.Colours[i], &QAction::triggered, this,
                [this, item = static_cast<int>(i) + 1] { VolumeColor11Click(item); });
    connect(FControls.AddPoint, &QAction::triggered, this, &TViewController::AddNewPointClick);
    qApp->installEventFilter(this);
}

// The override cursor belongs to the whole application: without the restore, destruction in the
// middle of a drag would leave the resize cursor behind.
TViewController::~TViewController() {
    qApp->removeEventFilter(this);
    if (FCursorOverridden)
        QApplication::restoreOverrideCursor();
}

// Only the places of the markers scale; each widget keeps its fixed size at every zoom.
void TViewController::SetZoom(int K) {
    FZoom = K;
    PlaceMarkers();
}

// N indexes the document's characters and is not checked here. The markers are rebuilt even when
// the new character has as many vertices as the last; DrawCharacter then finds equal counts and
// only places them.
void TViewController::ShowCharacter(int N) {
    const TCharacter& character = FDocument.Core().Characters()[static_cast<size_t>(N)];
    FControls.CharacterBar->SetText(1, QString::fromStdString(CharacterIndexText(N)));
    FControls.CharacterBar->SetText(
        0, QString::fromStdString(CharacterAddressText(character.Address)));
    RebuildMarkers();
    DrawCharacter(N);
}

// Equal counts mean the existing widgets can simply be moved, so a marker being dragged stays
// alive and keeps receiving the pointer. A different count, say 8 widgets for 9 vertices, calls
// for a rebuild.
void TViewController::DrawCharacter(int) {
    const TViewInteraction& session = FDocument.Interaction();
    FControls.View->LayerChanged();
    if (FMarkers.size() == session.Markers().size())
        PlaceMarkers();
    else
        RebuildMarkers();
}

void TViewController::RebuildMarkers() {
    // A marker may be the sender of the event that got here: free them once it has returned.
    for (TVertexMarker* marker : FMarkers) {
        // Deletion waits for the event loop, so the old marker is hidden now to keep it from
        // showing beside the new ones.
        marker->hide();
        marker->deleteLater();
    }
    FMarkers.clear();
    const size_t count = FDocument.Interaction().Markers().size();
    for (size_t i = 0; i < count; ++i) {
        // The window is the parent and owns the marker; FMarkers only points to it. The index
        // given here is what the marker reports with every event, so it has to equal its place in
        // FMarkers.
        auto* marker = new TVertexMarker(static_cast<int>(i), FControls.Window);
        connect(marker, &TVertexMarker::Pressed, this, [this](int Index, QMouseEvent* Event) {
            PointerPressed(TPressTarget::OnMarker(Index), Event);
        });
        connect(marker, &TVertexMarker::Moved, this, [this](int Index, QMouseEvent* Event) {
            PointerMoved(TPressTarget::OnMarker(Index), Event);
        });
        connect(marker, &TVertexMarker::Released, this,
                [this](int, QMouseEvent*) { PointerReleased(); });
        FMarkers.push_back(marker);
    }
    // Placed while still hidden, so that no marker flashes in the window's corner, where a new
    // child widget starts.
    PlaceMarkers();
    // Markers lie above the view, in vertex order; the tool bar stays on top of them.
    for (TVertexMarker* marker : FMarkers) {
        marker->show();
        marker->raise();
    }
    FControls.ToolBar->raise();
}

// Session positions are in unzoomed pixels: with the view at (10, 20) and zoom 2, a vertex at (5,
// 3) puts its marker at (20, 26). The loop stops at the shorter list, in case the two differ in
// length.
void TViewController::PlaceMarkers() {
    const auto& positions = FDocument.Interaction().Markers();
    for (size_t i = 0; i < FMarkers.size() && i < positions.size(); ++i)
        FMarkers[i]->move(FControls.ViewOrigin + QPoint(positions[i].X, positions[i].Y) * FZoom);
}

// The filter sits on the application and sees the events of every object, so isWidgetType has to
// be tested before the cast, and the window test leaves dialogs and open menus their own arrow
// keys. ArrowKeyPressed stands last because it edits: it may run only once the other tests have
// passed.
bool TViewController::eventFilter(QObject* Watched, QEvent* Event) {
    // An arrow key that nudges a held marker never reaches the focused control. Shortcuts
    // (Shift with an arrow) have been taken before a key press gets here.
    if (Event->type() == QEvent::KeyPress && Watched->isWidgetType() &&
        static_cast<QWidget*>(Watched)->window() == FControls.Window &&
        ArrowKeyPressed(static_cast<QKeyEvent*>(Event)->key())) {
        Event->accept();
        return true;
    }
    return false;
}

// False when the key is no arrow or the session did not take it; the key then goes on to the
// focused control.
bool TViewController::ArrowKeyPressed(int Key) {
    TArrowKey arrow;
    if (!ArrowOf(Key, arrow) ||
        !FDocument.Edit([arrow](TViewInteraction& S) { return S.KeyDown(arrow); }))
        return false;
    ShowCoordinates(FDocument.Interaction().LastCoordinates());
    return true;
}

// The casts keep the low 8 bits as a signed byte, so a coordinate of 130 is shown as -126.
void TViewController::ShowCoordinates(TPoint32 Coordinates) {
    const auto x = static_cast<int8_t>(Coordinates.X);
    const auto y = static_cast<int8_t>(Coordinates.Y);
    FControls.CoordinateBar->SetText(1, QString::fromStdString(CoordinatesDecimalText(x, y)));
    FControls.CoordinateBar->SetText(2, QString::fromStdString(CoordinatesHexText(x, y)));
}

// The position is relative to whichever widget was pressed, and Target tells the session which one
// that is. The session alone decides what the press means; this method only carries out the cursor
// and menu it asks for.
void TViewController::PointerPressed(TPressTarget Target, QMouseEvent* Event) {
    const QPoint at = Event->position().toPoint();
    const QPoint pixel = ViewPixelOf(Event->position(), FZoom);
    const TPressResult result = FDocument.Edit([&](TViewInteraction& S) {
        return S.MouseDown(Target, ButtonOf(Event->button()), ModifiersOf(Event->modifiers()),
                           pixel.x(), pixel.y());
    });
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
            // The checks are set before the menu opens, so that it shows the edge just pressed and
            // not the one before.
            SyncEdgeMenu();
            RunMenu(FControls.EdgeMenu, FControls.View->mapToGlobal(at));
            break;
        case TMenuKind::EmptySpace:
            OpenEmptySpaceMenu(FControls.View->mapToGlobal(at));
            break;
        case TMenuKind::None:
            break;
    }
}

// Markers track the mouse, so this also runs with no button held, and the coordinates follow a
// resting pointer as well as a drag.
void TViewController::PointerMoved(TPressTarget Target, QMouseEvent* Event) {
    const QPoint at = ViewPixelOf(Event->position(), FZoom);
    const Qt::KeyboardModifiers modifiers = Event->modifiers();
    ShowCoordinates(FDocument.Edit([&](TViewInteraction& S) {
        return S.MouseMove(Target, ModifiersOf(modifiers), at.x(), at.y());
    }));
}

void TViewController::PointerReleased() {
    FDocument.Edit([](TViewInteraction& S) { return S.MouseUp(); });
    // The cursor of a drag goes back to the arrow: undo our one override.
    if (FCursorOverridden) {
        QApplication::restoreOverrideCursor();
        FCursorOverridden = false;
    }
}

void TViewController::OpenMarkerMenu(int Marker) {
    if (Marker < 0 || Marker >= static_cast<int>(FMarkers.size()))
        return;
    const QPoint corner = FMarkers[static_cast<size_t>(Marker)]->mapToGlobal(QPoint(0, 0));
    QMenu* menu = FControls.PointMenu;
    // Clearing deletes the actions the menu made at its last opening, and their connections with
    // them.
    menu->clear();
    for (const TMarkerMenuItem& item : FDocument.Interaction().MarkerMenu()) {
        // The polygon is copied into the lambda, since the command runs after this loop and its
        // item are gone.
        QAction* action = menu->addAction(MenuText(item.Caption));
        if (item.IsDeletePoint())
            connect(action, &QAction::triggered, this,
                    [this] { RunOnView(TCommandId::DeletePoint, {}); });
        else
            connect(action, &QAction::triggered, this,
                    [this, polygon = item.Polygon] { RunOnView(TCommandId::Detach, {polygon}); });
    }
    RunMenu(menu, corner);
}

void TViewController::OpenEmptySpaceMenu(QPoint GlobalPos) {
    QMenu* menu = FControls.PointMenu;
    menu->clear();
    QAction* action = menu->addAction(QStringLiteral("Add New Polygon"));
    connect(action, &QAction::triggered, this, [this] { RunOnView(TCommandId::AddPolygon, {}); });
    RunMenu(menu, GlobalPos);
}

// setChecked does not emit triggered, so bringing the menu up to date runs no command.
// ColorChecked needs an entry for each action in Colours.
void TViewController::SyncEdgeMenu() {
    const TEdgeMenuState& state = FDocument.Interaction().EdgeMenu();
    FControls.Volume->setChecked(state.VolumeChecked);
    for (size_t i = 0; i < FControls.Colours.size(); ++i) {
        FControls.Colours[i]->setEnabled(state.ColorsEnabled);
        FControls.Colours[i]->setChecked(state.ColorChecked[i]);
    }
}

// A checkable action flips its own mark when chosen, so the menu is synchronised after the command
// to show what the session really holds.
void TViewController::Add3DVolume1Click() {
    RunOnView(TCommandId::Volume3D, {});
    SyncEdgeMenu();
}

void TViewController::VolumeColor11Click(int Item) {
    RunOnView(TCommandId::VolumeColor, {Item});
    SyncEdgeMenu();
}

void TViewController::AddNewPointClick() {
    RunOnView(TCommandId::AddPoint, {});
}

// Args holds what the command's table entry expects: the polygon for Detach, the item number for
// VolumeColor, nothing for the others used here. Capturing it by reference works because Edit
// calls the function before it returns.
void TViewController::RunOnView(TCommandId Command, const std::vector<int>& Args) {
    const TViewInvoker run = CommandOf(Command).RunOnView;
    FDocument.Edit([run, &Args](TViewInteraction& S) { return run(S, Args); });
}
