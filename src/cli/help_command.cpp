/*
 * Prints the help of the program or of a named command; the name is resolved while the command
 * line is parsed, and the printing is left to the work stored in Selected.
 */
#include <iostream>
#include <memory>
#include <string>

#include "cli/commands.h"

void AddHelpCommand(CLI::App& App, TCommandWork& Selected) {
    auto name = std::make_shared<std::string>();
    CLI::App& command = AddCommand(App, "help", "Print the help of polychar or of one command.");
    command.add_option("COMMAND", *name, "the command to explain");
    CLI::App* program = &App;
    command.callback([&Selected, program, name] {
        const CLI::App* about = program;
        if (!name->empty()) {
            // With an empty filter this gives every declared command, not just those on the
            // command line.
            const auto commands = program->get_subcommands({});
            about = nullptr;
            for (const CLI::App* c : commands)
                if (c->get_name() == *name)
                    about = c;
            // Thrown during parsing, so main reports it as wrong usage with status 2.
            if (about == nullptr)
                throw CLI::ValidationError("unknown command '" + *name + "'");
        }
        Selected = [about] {
            // Not about->help(): the program's help would show the selected command, help.
            std::cout << about->get_formatter()->make_help(about, about->get_name(),
                                                           CLI::AppFormatMode::Normal);
            return 0;  // polychar's edge checks that it was written
        };
    });
}
