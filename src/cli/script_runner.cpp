#include "cli/script_runner.h"

#include "model/editing_session.h"

namespace {

bool NamesNothing(int Index, size_t Count, const char* What, const TEditingSession& Session,
                  std::string& Error) {
    if (Index >= 0 && static_cast<size_t>(Index) < Count)
        return false;
    Error = std::string(What) + " " + std::to_string(Index) + " names nothing in character " +
            std::to_string(Session.CurrentCharacter()) + " (it has " + std::to_string(Count) + ")";
    return true;
}

bool BadPolygon(const TEditingSession& S, int Polygon, std::string& Error) {
    return NamesNothing(Polygon, S.Current().Polygons.size(), "polygon", S, Error);
}

bool BadEdge(const TEditingSession& S, int Polygon, int Edge, std::string& Error) {
    if (BadPolygon(S, Polygon, Error))
        return true;
    const size_t edges = S.Current().Polygons[static_cast<size_t>(Polygon)].Points.size();
    return NamesNothing(Edge, edges, "edge", S, Error);
}

bool BadVertex(const TEditingSession& S, int Vertex, std::string& Error) {
    return NamesNothing(Vertex, S.Current().Points.size(), "vertex", S, Error);
}

// A drag's offset as the pointer would give it; only its value modulo 256 reaches the
// coordinates, and keeping it small keeps the marker arithmetic far from overflow.
int Wrapped(int Offset) {
    return static_cast<int8_t>(static_cast<uint8_t>(static_cast<unsigned>(Offset) & 0xFF));
}

}  // namespace

TStepResult RunScriptCommand(TEditingSession& S, const TScriptCommand& Command,
                             std::string& Error) {
    const std::vector<int>& a = Command.Args;
    bool applied = true;
    switch (Command.Op) {
        case TScriptOp::Character:
            S.SetCurrentCharacter(a[0]);
            break;
        case TScriptOp::Next:
            S.NextClick();
            break;
        case TScriptOp::Previous:
            S.PreviousClick();
            break;
        case TScriptOp::FlipX:
            applied = S.btnFlipByXClick();
            break;
        case TScriptOp::FlipY:
            applied = S.btnFlipByYClick();
            break;
        case TScriptOp::ShiftUp:
            applied = S.btnShiftUpClick();
            break;
        case TScriptOp::ShiftDown:
            applied = S.btnShiftDownClick();
            break;
        case TScriptOp::ShiftLeft:
            applied = S.btnShiftLeftClick();
            break;
        case TScriptOp::ShiftRight:
            applied = S.btnShiftRightClick();
            break;
        case TScriptOp::AddPoint:
            if (BadEdge(S, a[0], a[1], Error))
                return TStepResult::BadIndex;
            S.Editor.SelectedPolygon = a[0];
            S.Editor.SelectedEdge = a[1];
            S.Editor.LastMouseX = a[2];
            S.Editor.LastMouseY = a[3];
            applied = S.AddNewPointClick();
            break;
        case TScriptOp::AddPolygon:
            S.Editor.LastMouseX = a[0];
            S.Editor.LastMouseY = a[1];
            applied = S.AddNewPolygon();
            break;
        case TScriptOp::DeletePoint:
            if (BadVertex(S, a[0], Error))
                return TStepResult::BadIndex;
            S.Editor.SelectedVertex = a[0];
            applied = S.DeletePoint();
            break;
        case TScriptOp::Detach:
            if (BadVertex(S, a[0], Error) || BadPolygon(S, a[1], Error))
                return TStepResult::BadIndex;
            S.Editor.SelectedVertex = a[0];
            applied = S.DeattachPolygon(a[1]);
            break;
        case TScriptOp::SetVolume:
            if (BadEdge(S, a[0], a[1], Error))
                return TStepResult::BadIndex;
            applied = S.SetEdgeVolumeFlag(a[0], a[1], a[2]);
            break;
        case TScriptOp::SetColor:
            if (BadEdge(S, a[0], a[1], Error))
                return TStepResult::BadIndex;
            applied = S.SetEdgeVolumeColor(a[0], a[1], a[2]);
            break;
        case TScriptOp::MoveVertex:
            if (BadVertex(S, a[0], Error))
                return TStepResult::BadIndex;
            applied = S.MoveVertex(a[0], Wrapped(a[1]), Wrapped(a[2]));
            break;
        case TScriptOp::MoveEdge:
            if (BadEdge(S, a[0], a[1], Error))
                return TStepResult::BadIndex;
            applied = S.MoveEdge(a[0], a[1], Wrapped(a[2]), Wrapped(a[3]));
            break;
        case TScriptOp::Undo:
            S.tbUndoClick();
            break;
        case TScriptOp::Redo:
            S.tbRedoClick();
            break;
    }
    return applied ? TStepResult::Applied : TStepResult::Refused;
}
