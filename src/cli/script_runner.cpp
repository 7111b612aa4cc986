#include "cli/script_runner.h"

#include "model/character_document.h"

namespace {

bool NamesNothing(int Index, size_t Count, const char* What, const TCharacterDocument& Session,
                  std::string& Error) {
    if (Index >= 0 && static_cast<size_t>(Index) < Count)
        return false;
    Error = std::string(What) + " " + std::to_string(Index) + " names nothing in character " +
            std::to_string(Session.CurrentCharacter()) + " (it has " + std::to_string(Count) + ")";
    return true;
}

bool BadPolygon(const TCharacterDocument& S, int Polygon, std::string& Error) {
    return NamesNothing(Polygon, S.Current().Polygons.size(), "polygon", S, Error);
}

bool BadEdge(const TCharacterDocument& S, int Polygon, int Edge, std::string& Error) {
    if (BadPolygon(S, Polygon, Error))
        return true;
    const size_t edges = S.Current().Polygons[static_cast<size_t>(Polygon)].Points.size();
    return NamesNothing(Edge, edges, "edge", S, Error);
}

bool BadVertex(const TCharacterDocument& S, int Vertex, std::string& Error) {
    return NamesNothing(Vertex, S.Current().Points.size(), "vertex", S, Error);
}

// A drag's offset as the pointer would give it; only its value modulo 256 reaches the
// coordinates, and keeping it small keeps the marker arithmetic far from overflow.
int Wrapped(int Offset) {
    return static_cast<int8_t>(static_cast<uint8_t>(static_cast<unsigned>(Offset) & 0xFF));
}

}  // namespace

TStepResult RunScriptCommand(TCharacterDocument& S, const TScriptCommand& Command,
                             std::string& Error) {
    const std::vector<int>& a = Command.Args;
    bool applied = true;
    switch (Command.Op) {
        case TCommandId::Character:
            S.SetCurrentCharacter(a[0]);
            break;
        case TCommandId::Next:
            S.Next();
            break;
        case TCommandId::Previous:
            S.Previous();
            break;
        case TCommandId::FlipX:
            applied = S.FlipX();
            break;
        case TCommandId::FlipY:
            applied = S.FlipY();
            break;
        case TCommandId::ShiftUp:
            applied = S.ShiftUp();
            break;
        case TCommandId::ShiftDown:
            applied = S.ShiftDown();
            break;
        case TCommandId::ShiftLeft:
            applied = S.ShiftLeft();
            break;
        case TCommandId::ShiftRight:
            applied = S.ShiftRight();
            break;
        case TCommandId::AddPoint:
            if (BadEdge(S, a[0], a[1], Error))
                return TStepResult::BadIndex;
            applied = S.AddPoint(a[0], a[1], a[2], a[3]);
            break;
        case TCommandId::AddPolygon:
            applied = S.AddPolygon(a[0], a[1]);
            break;
        case TCommandId::DeletePoint:
            if (BadVertex(S, a[0], Error))
                return TStepResult::BadIndex;
            applied = S.DeletePoint(a[0]);
            break;
        case TCommandId::Detach:
            if (BadVertex(S, a[0], Error) || BadPolygon(S, a[1], Error))
                return TStepResult::BadIndex;
            applied = S.Detach(a[0], a[1]);
            break;
        case TCommandId::SetVolume:
            if (BadEdge(S, a[0], a[1], Error))
                return TStepResult::BadIndex;
            applied = S.SetVolumeFlag(a[0], a[1], a[2]);
            break;
        case TCommandId::SetColor:
            if (BadEdge(S, a[0], a[1], Error))
                return TStepResult::BadIndex;
            applied = S.SetVolumeColor(a[0], a[1], a[2]);
            break;
        case TCommandId::MoveVertex:
            if (BadVertex(S, a[0], Error))
                return TStepResult::BadIndex;
            applied = S.MoveVertex(a[0], Wrapped(a[1]), Wrapped(a[2]));
            break;
        case TCommandId::MoveEdge:
            if (BadEdge(S, a[0], a[1], Error))
                return TStepResult::BadIndex;
            applied = S.MoveEdge(a[0], a[1], Wrapped(a[2]), Wrapped(a[3]));
            break;
        case TCommandId::Rotate:
            applied = S.Rotate(a[0]);
            break;
        case TCommandId::Scale:
            applied = S.Scale(a[0], a[1]);
            break;
        case TCommandId::Undo:
            S.Undo();
            break;
        case TCommandId::Redo:
            S.Redo();
            break;
        default:  // the window's own commands: no script names them
            break;
    }
    return applied ? TStepResult::Applied : TStepResult::Refused;
}
