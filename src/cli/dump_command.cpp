#include <cstdio>
#include <memory>
#include <string>

#include "cli/commands.h"
#include "cli/load_rom.h"
#include "json/json_text.h"
#include "json/table_json.h"

namespace {

struct TDumpArguments {
    std::string Rom;
    bool Pretty = false;
};

// The whole table as JSON, one line or indented.
int RunDump(const TDumpArguments& Arguments) {
    bool header = false;
    TCharacters characters{};
    if (const int status = ReadTableOfFile(Arguments.Rom, header, characters); status != 0)
        return status;

    const std::string json = JsonText(TableToJson(header, characters), Arguments.Pretty) + "\n";
    if (std::fwrite(json.data(), 1, json.size(), stdout) != json.size() ||
        std::fflush(stdout) != 0) {
        std::perror("polychar: standard output");
        return 1;
    }
    return 0;
}

}  // namespace

void AddDumpCommand(CLI::App& App, TCommandWork& Selected) {
    auto arguments = std::make_shared<TDumpArguments>();
    CLI::App& command =
        AddCommand(App, "dump", "Print the whole character table as JSON (one line).");
    command.add_option("ROM", arguments->Rom, "the image to read ('-' for standard input)")
        ->required();
    command.add_flag("--pretty", arguments->Pretty, "indent the JSON, one item a line");
    RunWhenSelected(command, Selected, [arguments] { return RunDump(*arguments); });
}
