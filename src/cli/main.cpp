/*
 * Builds the command line, parses it and runs the one command chosen. The Add functions register
 * the commands and are given selected to hold the work; parsing only fills it, and RunProgram
 * calls it afterwards, outside the parser's error handling. Parse errors, including requests for
 * help, arrive as exceptions and go to ReportParseResult, and main wraps the whole run in
 * RunAtEdge.
 */
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "cli/command_edge.h"
#include "cli/commands.h"
#include "cli/picture_commands.h"
#include "cli/subcommands.h"
#include "polychar_version.h"
#include "rom/crc32.h"

namespace {

// Help and --version go to standard output with status 0; wrong usage to standard error with
// the usage lines of the command concerned and status 2.
int ReportParseResult(const CLI::App& Program, const CLI::ParseError& Error, int ArgCount,
                      char* Args[]) {
    // The program itself stays the subject unless a command was recognised, whose name and usage
    // lines are then shown.
    const CLI::App* command = &Program;
    if (!Program.get_subcommands().empty())
        command = Program.get_subcommands().front();
    if (dynamic_cast<const CLI::CallForHelp*>(&Error) != nullptr) {
        std::cout << Program.help();
        return 0;
    }
    if (dynamic_cast<const CLI::CallForAllHelp*>(&Error) != nullptr) {
        std::cout << Program.help("", CLI::AppFormatMode::All);
        return 0;
    }
    if (dynamic_cast<const CLI::CallForVersion*>(&Error) != nullptr) {
        std::cout << Error.what() << '\n';
        return 0;
    }
    std::string why = Error.what();
    // The count is tested first because Args[1] holds an argument only when one was given. For
    // 'polychar foo' the message becomes unknown command 'foo', for 'polychar --foo' unknown
    // option '--foo'.
    if (command == &Program && ArgCount == 1)
        why = "no command given";
    else if (command == &Program && Args[1][0] != '-')
        why = "unknown command '" + std::string(Args[1]) + "'";
    else if (command == &Program)  // --help and --version were answered above
        why = "unknown option '" + std::string(Args[1]) + "'";
    const std::string name =
        command == &Program ? Program.get_name() : Program.get_name() + " " + command->get_name();
    std::cerr << name << ": " << why << '\n'
              << UsageLines(*command) << "Run '" << name << " --help' for more information.\n";
    return 2;
}

int RunProgram(int argc, char* argv[]) {
    BuildCRC32Table();
    CLI::App program("Reads, checks and edits the polygonal characters of a ROM image.",
                     "polychar");
    // Subcommands take over the formatter and help flag of their parent when created, so both are
    // set before the Add calls.
    program.formatter(std::make_shared<TUsageFormatter>());
    program.set_version_flag("--version", POLYCHAR_VERSION, "Print the version and exit");
    program.set_help_flag("-h,--help", "Print this help and exit");
    program.require_subcommand(1);
    program.footer("Run 'polychar help COMMAND' or 'polychar COMMAND --help' for one command.");

    // Must outlive the parse, as the callbacks hold a reference to it.
    TCommandWork selected;
    AddMakeSampleCommand(program, selected);
    AddInfoCommand(program, selected);
    AddDumpCommand(program, selected);
    AddEditCommand(program, selected);
    AddImportCommand(program, selected);
    AddCopyCommand(program, selected);
    AddDiffCommand(program, selected);
    AddPatchCommand(program, selected);
    AddChecksumCommand(program, selected);
#ifdef POLYCHAR_PICTURES
    KeepCommandLineForPictures(argv);
    AddRenderCommand(program, selected);
    AddSheetCommand(program, selected);
    AddRenderBankCommand(program, selected);
#endif
    AddHelpCommand(program, selected);

    try {
        program.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return ReportParseResult(program, error, argc, argv);
    }
    std::cout.flush();
    // With no work stored the status is that of wrong usage.
    return selected ? selected() : 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    return RunAtEdge([argc, argv] { return RunProgram(argc, argv); });
}
