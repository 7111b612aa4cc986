#pragma once

#include <array>
#include <cstdint>
#include <string>

// Small value types shared by the editing session and whoever shows it.

struct TPoint32 {
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const TPoint32&) const = default;
};

enum class TMouseButton { Left, Right, Middle };

struct TModifiers {
    bool Shift = false;
    bool Ctrl = false;
};

// The control that got a press or move: the view itself, or vertex marker Marker.
struct TPressTarget {
    int Marker = -1;
    bool IsMarker() const { return Marker >= 0; }
    static TPressTarget View() { return {}; }
    static TPressTarget OnMarker(int Index) { return {Index}; }
};

enum class TArrowKey { Left, Up, Right, Down };

// What the window does after a press.
enum class TCursorRequest { Unchanged, SizeNS, SizeWE };
enum class TMenuKind { None, Marker, Edge, EmptySpace };

struct TPressResult {
    TMenuKind Menu = TMenuKind::None;
    TCursorRequest Cursor = TCursorRequest::Unchanged;
};

// One item of the marker menu: "Deattach <polygon name>" (Polygon >= 0) or "Delete Point".
struct TMarkerMenuItem {
    std::string Caption;
    int Polygon = -1;
    bool IsDeletePoint() const { return Polygon < 0; }
};

// Check and enabled states of the edge menu's items 0-5 ("3D Volume Yes", "Volume Color 0-4");
// item 6 ("Add New Point") is always enabled.
struct TEdgeMenuState {
    bool VolumeChecked = false;
    bool ColorsEnabled = false;
    std::array<bool, 5> ColorChecked{true, false, false, false, false};
};

// Selection and drag state; survives paging, only the drag flags are cleared by a release.
struct TEditorState {
    int32_t SelectedVertex = 0;
    int32_t SelectedPolygon = 0;
    int32_t SelectedEdge = 0;
    int32_t EdgeStartVertex = 0;
    int32_t EdgeEndVertex = 0;
    int32_t LastMouseX = 0;
    int32_t LastMouseY = 0;
    bool DraggingVertex = false;
    bool DraggingEdge = false;
};
