/*
 * Turns the argument lists of diff, patch and checksum into option structs and passes them to the
 * matching command function. Each entry point first lets Parse sort the arguments by the option
 * names it allows, then checks the number of positionals, then the options it requires, so the
 * first problem in that order is the one reported. A usage error ends with status 2 before the
 * command's work starts.
 */
#include <cstdio>
#include <map>
#include <set>

#include "cli/commands.h"
#include "cli/patch_commands.h"

// Hand parsing of diff, patch and checksum, in the manner of the other commands.

namespace {

struct TParsed {
    std::vector<std::string> Positional;
    std::map<std::string, std::string> Values;
    std::set<std::string> Flags;
};

int UsageError(const char* Command, const std::string& Why) {
    std::fprintf(stderr, "polychar %s: %s\n", Command, Why.c_str());
    std::fputs(UsageText, stderr);
    return 2;
}

// Splits Args into positionals, options with a value and flags; 0 or a usage error's status.
int Parse(const char* Command, const std::vector<std::string>& Args,
          const std::set<std::string>& ValueOptions, const std::set<std::string>& FlagOptions,
          TParsed& Parsed) {
    for (size_t i = 0; i < Args.size(); ++i) {
        const std::string& a = Args[i];
        // The next argument is taken as the value whatever it looks like: in "-o --backup" the
        // output is named "--backup" and no flag is set.
        if (ValueOptions.count(a) != 0) {
            if (i + 1 >= Args.size())
                return UsageError(Command, a + " needs a value");
            // The reference a still names the option after ++i has moved on to the value. emplace
            // inserts nothing when the key exists, and that is how a repeat is found.
            if (!Parsed.Values.emplace(a, Args[++i]).second)
                return UsageError(Command, a + " given twice");
        } else if (FlagOptions.count(a) != 0) {
            Parsed.Flags.insert(a);
        } else if (a.size() > 1 && a[0] == '-') {
            // A lone "-" is one character long and so does not get here; it is kept as a
            // positional.
            return UsageError(Command, "unknown option '" + a + "'");
        } else {
            Parsed.Positional.push_back(a);
        }
    }
    return 0;
}

// Call it only when Have differs from Want; equal counts would be reported as too many.
int CountError(const char* Command, size_t Have, size_t Want) {
    return UsageError(Command, Have < Want ? "an input file is missing" : "too many arguments");
}

}  // namespace

int RunDiff(const std::vector<std::string>& Args) {
    TParsed p;
    if (const int status = Parse("diff", Args, {"-o", "--format"}, {}, p); status != 0)
        return status;
    if (p.Positional.size() != 2)
        return CountError("diff", p.Positional.size(), 2);
    if (p.Values.count("-o") == 0)
        return UsageError("diff", "the patch file is missing (-o PATCH)");
    TDiffOptions options;
    options.Original = p.Positional[0];
    options.Edited = p.Positional[1];
    options.Output = p.Values["-o"];
    if (p.Values.count("--format") != 0)
        options.Format = p.Values["--format"];
    return RunDiffCommand(options);
}

int RunPatch(const std::vector<std::string>& Args) {
    TParsed p;
    if (const int status = Parse("patch", Args, {"-o"}, {"--backup"}, p); status != 0)
        return status;
    if (p.Positional.size() != 2)
        return CountError("patch", p.Positional.size(), 2);
    if (p.Values.count("-o") == 0)
        return UsageError("patch", "the output file is missing (-o OUT)");
    TPatchOptions options;
    options.Rom = p.Positional[0];
    options.Patch = p.Positional[1];
    options.Output = p.Values["-o"];
    options.Backup = p.Flags.count("--backup") != 0;
    return RunPatchCommand(options);
}

int RunChecksum(const std::vector<std::string>& Args) {
    TParsed p;
    if (const int status = Parse("checksum", Args, {"-o"}, {"--fix"}, p); status != 0)
        return status;
    if (p.Positional.size() != 1)
        return CountError("checksum", p.Positional.size(), 1);
    TChecksumOptions options;
    options.Rom = p.Positional[0];
    options.Fix = p.Flags.count("--fix") != 0;
    if (p.Values.count("-o") != 0)
        options.Output = p.Values["-o"];
    // Both or neither is accepted: --fix alone and -o alone each make the two sides differ, and
    // Fix then picks the message.
    if (options.Fix != options.Output.has_value())
        return UsageError("checksum", options.Fix ? "--fix needs the output file (-o OUT)"
                                                  : "-o is only for --fix");
    return RunChecksumCommand(options);
}
