#pragma once

#include <QObject>
#include <QPoint>
#include <vector>

#include "model/editing_commands.h"
#include "model/editor_types.h"

class QAction;
class QMenu;
class QMouseEvent;
class QWidget;
class TCharacterView;
class TEditorDocument;
class TStatusPanels;
class TVertexMarker;

// The controls of the window the view's input and drawing work on.
struct TViewControls {
    QWidget* Window = nullptr;  // the markers' parent; its keys are previewed
    QPoint ViewOrigin;          // where the view stands in Window
    TCharacterView* View = nullptr;
    QWidget* ToolBar = nullptr;              // stays above the markers
    TStatusPanels* CharacterBar = nullptr;   // address and index of the character shown
    TStatusPanels* CoordinateBar = nullptr;  // the pointer's coordinates
    QMenu* EdgeMenu = nullptr;               // 3D volume, volume colours, Add New Point
    QAction* Volume = nullptr;
    std::vector<QAction*> Colours;
    QAction* AddPoint = nullptr;
    QMenu* PointMenu = nullptr;  // a vertex's or empty space's menu, filled at each press
};

// The view: draws the character the document shows, keeps a marker on every vertex, and
// hands the pointer, the arrow keys and the context menus' choices to the session.
class TViewController : public QObject {
    Q_OBJECT
public:
    TViewController(TViewControls Controls, TEditorDocument& Document);
    ~TViewController() override;

    const std::vector<TVertexMarker*>& Markers() const { return FMarkers; }
    // The view is zoomed K times: pointer positions are divided by K, markers scaled.
    void SetZoom(int K);

protected:
    // Key preview: arrow keys reach the session before the focused control.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void ShowCharacter(int N);
    void DrawCharacter(int N);
    void RebuildMarkers();
    void PlaceMarkers();
    void PointerPressed(TPressTarget Target, QMouseEvent* Event);
    void PointerMoved(TPressTarget Target, QMouseEvent* Event);
    void PointerReleased();
    bool ArrowKeyPressed(int Key);
    void ShowCoordinates(TPoint32 Coordinates);
    void OpenMarkerMenu(int Marker);
    void OpenEmptySpaceMenu(QPoint GlobalPos);
    void SyncEdgeMenu();
    // The design's handlers of the edge menu, each a call into the interaction.
    void Add3DVolume1Click();
    void VolumeColor11Click(int Item);
    void AddNewPointClick();
    // A command of the view's menus, as the command table says, on what the last press selected.
    void RunOnView(TCommandId Command, const std::vector<int>& Args);

    TViewControls FControls;
    TEditorDocument& FDocument;
    std::vector<TVertexMarker*> FMarkers;
    bool FCursorOverridden = false;
    int FZoom = 1;
};
