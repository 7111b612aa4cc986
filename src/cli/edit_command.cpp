#include <cstdio>
#include <optional>
#include <sstream>

#include "cli/commands.h"
#include "cli/edit_script.h"
#include "cli/load_rom.h"
#include "cli/patch_commands.h"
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

}  // namespace

// polychar edit ROM -o OUT [SCRIPT] [--backup]: applies the script's commands through the editing
// session and writes the image to OUT at the end, atomically. 0 all applied, 3 some refused (OUT
// still written), 1 ROM refused or unreadable or OUT not written, 2 usage, syntax or index error
// (nothing written).
int RunEdit(const std::vector<std::string>& Args) {
    std::optional<std::string> out;
    bool backup = false;
    std::vector<std::string> positional;
    for (size_t i = 0; i < Args.size(); ++i) {
        const std::string& a = Args[i];
        if (a == "-o") {
            if (i + 1 >= Args.size())
                return UsageError("-o needs a file name");
            if (out)
                return UsageError("-o given twice");
            out = Args[++i];
        } else if (a == "--backup") {
            backup = true;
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

    if (backup && !BackUpOutput("edit", *out))
        return 1;
    if (!session.Rom().SaveToFile(*out, &error)) {
        std::fprintf(stderr, "polychar edit: %s\n", error.c_str());
        return 1;
    }
    return refused ? 3 : 0;
}
