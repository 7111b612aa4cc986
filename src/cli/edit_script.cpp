/*
 * Turns script text into a list of checked commands and lists the script syntax for the help. For
 * each line the parser looks up the first word, compares the argument count with the command's
 * entry, then converts and range-checks each number; the first fault ends the parse. Usage words a
 * command's syntax for both the error messages and the help.
 */
#include "cli/edit_script.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <utility>

namespace {

// "add-point POLYGON EDGE X Y".
std::string Usage(const TEditingCommand& Syntax) {
    std::string text = Syntax.ScriptName;
    for (const TScriptArgument& a : Syntax.ScriptArguments)
        text += std::string(" ") + a.Name;
    return text;
}

enum class TNumber { Valid, NotANumber, OutOfRange };

// A decimal number: an optional minus sign and digits, nothing else.
TNumber ParseNumber(const std::string& Text, int& Value) {
    const char* end = Text.data() + Text.size();
    const auto [ptr, ec] = std::from_chars(Text.data(), end, Value);
    // from_chars stops at the first character it cannot use, so 12x and a lone minus sign leave
    // ptr short of the end. This test comes before the overflow test: 99999999999x is not a
    // number, while 99999999999 is out of range.
    if (Text.empty() || Text[0] == '+' || ptr != end)
        return TNumber::NotANumber;
    if (ec == std::errc::result_out_of_range)
        return TNumber::OutOfRange;
    return ec == std::errc() ? TNumber::Valid : TNumber::NotANumber;
}

}  // namespace

bool ParseEditScript(std::istream& In, std::vector<TScriptCommand>& Commands_, std::string& Error) {
    std::string text;
    for (int line = 1; std::getline(In, text); ++line) {
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        std::istringstream words(text);
        std::string name;
        // Only a '#' that begins the first word makes a comment; after a command it would count as
        // an argument and fail the count below.
        if (!(words >> name) || name[0] == '#')
            continue;
        const TEditingCommand* syntax = ScriptCommandNamed(name);
        if (!syntax) {
            Error = "line " + std::to_string(line) + ": unknown command '" + name + "'";
            return false;
        }
        std::vector<std::string> args;
        for (std::string w; words >> w;)
            args.push_back(w);
        if (args.size() != syntax->ScriptArguments.size()) {
            Error = "line " + std::to_string(line) + ": expected '" + Usage(*syntax) + "'";
            return false;
        }
        TScriptCommand command{line, syntax->Id, {}};
        for (size_t i = 0; i < args.size(); ++i) {
            const TScriptArgument& range = syntax->ScriptArguments[i];
            int value = 0;
            const TNumber number = ParseNumber(args[i], value);
            if (number == TNumber::NotANumber) {
                Error = "line " + std::to_string(line) + ": " + range.Name +
                        " must be a decimal number, not '" + args[i] + "'";
                return false;
            }
            if (number == TNumber::OutOfRange) {
                Error = "line " + std::to_string(line) + ": " + range.Name + " " + args[i] +
                        " is out of range (-2147483648 to 2147483647)";
                return false;
            }
            // Low > High: any 32-bit number.
            if (range.Low <= range.High && (value < range.Low || value > range.High)) {
                Error = "line " + std::to_string(line) + ": " + range.Name + " " +
                        std::to_string(value) + " is outside " + std::to_string(range.Low) +
                        " to " + std::to_string(range.High);
                return false;
            }
            command.Args.push_back(value);
        }
        // Commands of earlier lines stay in the list when a later line fails, so the caller must
        // look at the result first.
        Commands_.push_back(std::move(command));
    }
    return true;
}

std::string ScriptCommandsHelp() {
    std::vector<std::pair<std::string, std::string>> rows;
    size_t width = 0;
    // A command with an empty script name has no script form and is left out.
    for (const TEditingCommand& command : EditingCommands())
        if (*command.ScriptName) {
            rows.emplace_back(Usage(command), command.ScriptHelp);
            width = std::max(width, rows.back().first.size());
        }
    std::string text =
        "Script commands, one a line (blank lines and lines starting with '#' are skipped;\n"
        "vertices, polygons and edges count from 0):\n";
    // Pads each usage to the widest plus two: with width 24 a usage of 10 characters gets 16
    // spaces, so the descriptions line up.
    for (const auto& [usage, what] : rows)
        text += "  " + usage + std::string(width + 2 - usage.size(), ' ') + what + "\n";
    return text;
}
