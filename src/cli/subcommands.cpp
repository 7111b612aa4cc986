/*
 * Builds the command line's shared parts: adding subcommands, storing the chosen one's work,
 * checking numbers and composing the usage text. During parsing a command's callback only puts its
 * work into Selected; running it is left to the caller. The usage text is derived from the
 * declared options, so it follows a change to them.
 */
#include "cli/subcommands.h"

#include <charconv>
#include <utility>
#include <vector>

namespace {

// One command's arguments in the order they were declared: "OUT.smc [--header] [--size BYTES]".
std::string ArgumentsOf(const CLI::App& Command) {
    std::string text;
    for (const CLI::Option* option : Command.get_options()) {
        if (option == Command.get_help_ptr() || option == Command.get_help_all_ptr())
            continue;
        std::string item;
        if (option->get_positional()) {
            item = option->get_name();
        } else {
            item = option->get_name();
            if (!option->get_type_name().empty())
                item += " " + option->get_type_name();
        }
        if (!option->get_required())
            item = "[" + item + "]";
        // Each item brings its own leading space, so callers append the result straight to the
        // command's name.
        text += " " + item;
    }
    return text;
}

std::string ProgramName(const CLI::App& App) {
    const CLI::App* root = &App;
    while (root->get_parent() != nullptr)
        root = root->get_parent();
    return root->get_name();
}

}  // namespace

CLI::App& AddCommand(CLI::App& App, const std::string& Name, const std::string& Description) {
    return *App.add_subcommand(Name, Description);
}

void RunWhenSelected(CLI::App& Command, TCommandWork& Selected, TCommandWork Work) {
    // Selected is held by reference and must outlive the parse; Work is owned by the callback and
    // copied out.
    Command.callback([&Selected, Work = std::move(Work)] { Selected = Work; });
}

CLI::Validator DecimalNumber(uint64_t Max) {
    const std::string range = "a number from 0 to " + std::to_string(Max);
    return CLI::Validator(
        [Max, range](std::string& Text) -> std::string {
            uint64_t value = 0;
            const char* end = Text.data() + Text.size();
            const auto [ptr, ec] = std::from_chars(Text.data(), end, value);
            // from_chars reads no sign for an unsigned type and reports overflow in ec. With Max
            // 25, "007" passes, while "-1", "+1" and "26" fail.
            if (Text.empty() || ec != std::errc() || ptr != end || value > Max)
                return "must be " + range;
            return {};
        },
        "");
}

std::string UsageLines(const CLI::App& App) {
    const std::string program = ProgramName(App);
    if (App.get_parent() != nullptr)
        return "usage: " + program + " " + App.get_name() + ArgumentsOf(App) + "\n";
    std::string lines;
    // The empty filter asks for all declared subcommands; without an argument the call would list
    // only the parsed ones.
    for (const CLI::App* command : App.get_subcommands({})) {
        lines += lines.empty() ? "usage: " : "       ";
        lines += program + " " + command->get_name() + ArgumentsOf(*command) + "\n";
    }
    lines += "       " + program + " --help | --version\n";
    return lines;
}

std::string TUsageFormatter::make_usage(const CLI::App* App, std::string) const {
    return UsageLines(*App);
}
