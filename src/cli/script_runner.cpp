#include "cli/script_runner.h"

#include "model/character_document.h"
#include "model/editing_commands.h"

namespace {

bool NamesNothing(int Index, size_t Count, const char* What, const TCharacterDocument& Session,
                  std::string& Error) {
    if (Index >= 0 && static_cast<size_t>(Index) < Count)
        return false;
    Error = std::string(What) + " " + std::to_string(Index) + " names nothing in character " +
            std::to_string(Session.CurrentCharacter()) + " (it has " + std::to_string(Count) + ")";
    return true;
}

// The first number of Args that names nothing in the current character, in the order the
// script gives them (an edge is checked once its polygon names one); Error says which.
bool AnyNamesNothing(const TCharacterDocument& S, const TEditingCommand& Command,
                     const std::vector<int>& Args, std::string& Error) {
    const TCharacter& current = S.Current();
    size_t polygon = 0;
    for (size_t i = 0; i < Command.ScriptArguments.size() && i < Args.size(); ++i) {
        const int index = Args[i];
        switch (Command.ScriptArguments[i].Names) {
            case TArgumentNames::Number:
                break;
            case TArgumentNames::Polygon:
                if (NamesNothing(index, current.Polygons.size(), "polygon", S, Error))
                    return true;
                polygon = static_cast<size_t>(index);
                break;
            case TArgumentNames::Edge:
                if (NamesNothing(index, current.Polygons[polygon].Points.size(), "edge", S, Error))
                    return true;
                break;
            case TArgumentNames::Vertex:
                if (NamesNothing(index, current.Points.size(), "vertex", S, Error))
                    return true;
                break;
        }
    }
    return false;
}

}  // namespace

TStepResult RunScriptCommand(TCharacterDocument& S, const TScriptCommand& Command,
                             std::string& Error) {
    const TEditingCommand& command = CommandOf(Command.Op);
    if (AnyNamesNothing(S, command, Command.Args, Error))
        return TStepResult::BadIndex;
    // The window's own commands have no invoker on the core: no script names them.
    if (command.Run && !command.Run(S, Command.Args))
        return TStepResult::Refused;
    return TStepResult::Applied;
}
