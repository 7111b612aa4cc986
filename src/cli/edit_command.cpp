#include <cstdio>
#include <optional>
#include <sstream>

#include "cli/commands.h"
#include "cli/edit_script.h"
#include "cli/load_rom.h"
#include "cli/script_runner.h"
#include "cli/script_view.h"
#include "model/editing_session.h"
#include "rom/file_io.h"

namespace {

int UsageError(const std::string& Why) {
    std::fprintf(stderr, "polychar edit: %s\n", Why.c_str());
    std::fputs(UsageText, stderr);
    return 2;
}

int ScriptError(const std::string& Why) {
    std::fprintf(stderr, "polychar edit: %s\n", Why.c_str());
    return 2;
}

// --history: "Opened NAME" and the labels of the entries the script made, one a line; "* "
// marks where the image stands (the last entry in effect), "  " every other line.
void PrintHistory(const TEditingSession& Session) {
    const std::string& path = Session.RomFileName();
    const size_t slash = path.find_last_of('/');
    const int at = Session.HistoryPosition();
    auto line = [&](int Position, const std::string& Text) {
        std::printf("%s%s\n", Position == at ? "* " : "  ", Text.c_str());
    };
    line(0, "Opened " + (slash == std::string::npos ? path : path.substr(slash + 1)));
    const auto& entries = Session.History().Entries();
    for (size_t k = 0; k < entries.size(); ++k)
        line(static_cast<int>(k) + 1, HistoryEntryText(entries[k]));
}

}  // namespace

// polychar edit ROM -o OUT [SCRIPT] [--history]: applies the script's commands through the editing
// session and writes the image to OUT at the end, atomically. 0 all applied, 3 some refused (OUT
// still written), 1 ROM refused or unreadable or OUT not written, 2 usage, syntax or index error
// (nothing written).
int RunEdit(const std::vector<std::string>& Args) {
    std::optional<std::string> out;
    bool history = false;
    std::vector<std::string> positional;
    for (size_t i = 0; i < Args.size(); ++i) {
        const std::string& a = Args[i];
        if (a == "-o") {
            if (i + 1 >= Args.size())
                return UsageError("-o needs a file name");
            if (out)
                return UsageError("-o given twice");
            out = Args[++i];
        } else if (a == "--history") {
            history = true;
        } else if (a.size() > 1 && a[0] == '-') {
            return UsageError("unknown option '" + a + "'");
        } else {
            positional.push_back(a);
        }
    }
    if (!out)
        return UsageError("the output file is missing (-o OUT)");
    if (positional.empty() || positional.size() > 2)
        return UsageError(positional.empty() ? "the ROM file is missing" : "too many arguments");
    const std::string& romFile = positional[0];
    const std::string scriptFile = positional.size() > 1 ? positional[1] : "-";
    if (romFile == "-" && scriptFile == "-")
        return UsageError("the ROM and the script cannot both come from standard input");

    std::vector<TScriptCommand> commands;
    std::string error;
    std::vector<uint8_t> scriptBytes;
    if (!ReadFileBytes(scriptFile, scriptBytes, error, TReadSource::Stream))
        return ScriptError("cannot read the script '" + scriptFile + "': " + error);
    std::istringstream script(std::string(scriptBytes.begin(), scriptBytes.end()));
    if (!ParseEditScript(script, commands, error))
        return ScriptError(error);

    TBitStream rom;
    bool header = false;
    if (const int status = LoadRomFile(romFile, rom, header); status != 0)
        return status;

    TScriptView view;
    TEditingSession session(view);
    if (!session.OpenImage(rom.Bytes(), romFile))
        return 1;

    bool refused = false;
    for (const TScriptCommand& command : commands) {
        view.Line = command.Line;
        switch (RunScriptCommand(session, command, error)) {
            case TStepResult::Applied:
                break;
            case TStepResult::Refused:
                refused = true;
                break;
            case TStepResult::BadIndex:
                return ScriptError("line " + std::to_string(command.Line) + ": " + error);
        }
    }

    if (!session.Rom().SaveToFile(*out, &error)) {
        std::fprintf(stderr, "polychar edit: %s\n", error.c_str());
        return 1;
    }
    if (history)
        PrintHistory(session);
    return refused ? 3 : 0;
}
