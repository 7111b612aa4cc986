#include <cstdio>
#include <memory>
#include <sstream>

#include "cli/commands.h"
#include "cli/edit_script.h"
#include "cli/load_rom.h"
#include "cli/script_runner.h"
#include "cli/script_view.h"
#include "model/editing_session.h"
#include "rom/file_io.h"

namespace {

struct TEditArguments {
    std::string Rom;
    std::string Out;
    std::string Script = "-";
};

int ScriptError(const std::string& Why) {
    std::fprintf(stderr, "polychar edit: %s\n", Why.c_str());
    return 2;
}

// Applies the script's commands through the editing session and writes the image to Out at the
// end, atomically. 0 all applied, 3 some refused (Out still written), 1 ROM refused or
// unreadable or Out not written, 2 syntax or index error (nothing written).
int RunEdit(const TEditArguments& Arguments) {
    const std::string& romFile = Arguments.Rom;
    const std::string& scriptFile = Arguments.Script;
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

    if (!session.Rom().SaveToFile(Arguments.Out, &error)) {
        std::fprintf(stderr, "polychar edit: %s\n", error.c_str());
        return 1;
    }
    return refused ? 3 : 0;
}

}  // namespace

void AddEditCommand(CLI::App& App, TCommandWork& Selected) {
    auto arguments = std::make_shared<TEditArguments>();
    CLI::App& command =
        AddCommand(App, "edit",
                   "Apply a script of editing commands to the image and write the result to OUT.");
    command.add_option("ROM", arguments->Rom, "the image to edit ('-' for standard input)")
        ->required();
    command.add_option("-o", arguments->Out, "the image to write (may name ROM)")
        ->required()
        ->type_name("OUT");
    command.add_option("SCRIPT", arguments->Script, "the script ('-' or none: standard input)");
    command.callback([&Selected, arguments] {
        if (arguments->Rom == "-" && arguments->Script == "-")
            throw CLI::ValidationError(
                "the ROM and the script cannot both come from standard input");
        Selected = [arguments] { return RunEdit(*arguments); };
    });
}
