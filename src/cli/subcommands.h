#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <functional>
#include <string>

// How polychar's commands plug into its command line. A command is one subcommand, added by a
// registration function of its own (commands.h) that declares its arguments and, when the
// command line selects it, hands main the work to run:
//
//     void AddFooCommand(CLI::App& App, TCommandWork& Selected) {
//         auto file = std::make_shared<std::string>();
//         CLI::App& command = AddCommand(App, "foo", "What foo does.");
//         command.add_option("ROM", *file, "the image to read")->required();
//         RunWhenSelected(command, Selected, [file] { return RunFoo(*file); });
//     }
//
// The usage line and --help of every command are made from these declarations. A usage error
// found only while running (two arguments that exclude each other) is thrown as a
// CLI::ValidationError from the work's setup, before anything is read or written.

// The selected command's work; returns the exit status (0 success, 1 a file that cannot be
// read, written or is refused, 2 wrong usage or input, 3 refused edits or a layout that does
// not fit).
using TCommandWork = std::function<int()>;

// Adds a command to polychar's command line.
CLI::App& AddCommand(CLI::App& App, const std::string& Name, const std::string& Description);

// Sets Selected to Work when parsing selects Command.
void RunWhenSelected(CLI::App& Command, TCommandWork& Selected, TCommandWork Work);

// A plain decimal number from 0 to Max (no sign, no base prefix, no exponent).
CLI::Validator DecimalNumber(uint64_t Max);

// The usage lines of an application or a command, as the help and the usage errors show them:
// "usage: polychar COMMAND ARGUMENTS", one line per command for the whole program.
std::string UsageLines(const CLI::App& App);

// The formatter of polychar's help: the usage lines above, then CLI11's lists of arguments.
class TUsageFormatter : public CLI::Formatter {
public:
    std::string make_usage(const CLI::App* App, std::string Name) const override;
};
