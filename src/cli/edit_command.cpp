/*
 * Runs a script of editing commands against an image. The script is read and parsed in full first,
 * then the image is loaded and opened in a TCharacterDocument, the commands are run on that
 * session in script order, and the resulting bytes are written once at the end. The view is told
 * the current line number before each command.
 */
#include <cstdio>
#include <memory>
#include <sstream>

#include "cli/commands.h"
#include "cli/edit_script.h"
#include "cli/load_rom.h"
#include "cli/output_file.h"
#include "cli/script_runner.h"
#include "cli/script_view.h"
#include "model/character_document.h"
#include "model/history_rows.h"
#include "rom/file_io.h"

namespace {

struct TEditArguments {
    std::string Rom;
    std::string Out;
    // Also the value when SCRIPT is left out, so a test for '-' covers both cases.
    std::string Script = "-";
    bool History = false;
    bool Backup = false;
};

int ScriptError(const std::string& Why) {
    std::fprintf(stderr, "polychar edit: %s\n", Why.c_str());
    return 2;
}

// --history: "Opened NAME" and the labels of the entries the script made, one a line; "* "
// marks where the image stands (the last entry in effect), "  " every other line.
void PrintHistory(const TCharacterDocument& Session) {
    for (const THistoryRow& row :
         HistoryRows(Session.RomFileName(), Session.History(), Session.HistoryPosition()))
        std::printf("%s%s\n", row.Current ? "* " : "  ", row.Text.c_str());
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
    if (!ReadFileBytes(scriptFile, scriptBytes, error, TReadSource::Stream, MaxFileSize, "script"))
        return ScriptError("cannot read the script '" + scriptFile + "': " + error);
    std::istringstream script(std::string(scriptBytes.begin(), scriptBytes.end()));
    // Parsing comes before the image is loaded, so a syntax error on the last line stops the run
    // before any edit is made.
    if (!ParseEditScript(script, commands, error))
        return ScriptError(error);

    TBitStream rom;
    bool header = false;
    if (const int status = LoadRomFile(romFile, rom, header); status != 0)
        return status;

    // Declared before session, which is given the view, so that it is destroyed after it.
    TScriptView view;
    TCharacterDocument session(view);
    if (!session.OpenImage(rom.Bytes(), romFile))
        return 1;

    bool refused = false;
    for (const TScriptCommand& command : commands) {
        view.Line = command.Line;
        switch (RunScriptCommand(session, command, error)) {
            case TStepResult::Applied:
                break;
            // A refused command does not stop the script: if the second of five is refused, the
            // other three are still run, and the status after a successful write is 3.
            case TStepResult::Refused:
                refused = true;
                break;
            // Leaves before the write below, so the edits already made in memory are dropped and
            // OUT is not written.
            case TStepResult::BadIndex:
                return ScriptError("line " + std::to_string(command.Line) + ": " + error);
        }
    }

    if (!WriteImageOutput("edit", Arguments.Out, session.Rom().Bytes(), session.HasCopierHeader(),
                          {.Backup = Arguments.Backup}))
        return 1;
    // Printed only once the image is written; a failed write returns 1 with no history.
    if (Arguments.History)
        PrintHistory(session);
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
    command.add_flag("--history", arguments->History,
                     "list the history entries the script made, '* ' marking the current one");
    command.add_flag("--backup", arguments->Backup, "copy an existing OUT to OUT.bak first");
    command.footer(ScriptCommandsHelp());
    command.callback([&Selected, arguments] {
        // 'polychar edit - -o out.rom' is refused too, as Script keeps its default '-' and both
        // inputs would share one stream.
        if (arguments->Rom == "-" && arguments->Script == "-")
            throw CLI::ValidationError(
                "the ROM and the script cannot both come from standard input");
        Selected = [arguments] { return RunEdit(*arguments); };
    });
}
