#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "polychar_version.h"
#include "rom/crc32.h"

const char* const UsageText =
    "usage: polychar make-sample OUT.smc [--header] [--size BYTES] [--seed N]\n"
    "       polychar info ROM\n"
    "       polychar dump ROM\n"
    "       polychar edit ROM -o OUT [SCRIPT]\n"
    "       polychar --version\n";

int main(int argc, char* argv[]) {
    BuildCRC32Table();
    if (argc < 2) {
        std::fputs(UsageText, stderr);
        return 2;
    }
    const std::string command = argv[1];
    if (command == "--version") {
        std::puts("polychar " POLYCHAR_VERSION);
        return 0;
    }
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "make-sample")
        return RunMakeSample(args);
    if (command == "info")
        return RunInfo(args);
    if (command == "dump")
        return RunDump(args);
    if (command == "edit")
        return RunEdit(args);
    std::fprintf(stderr, "polychar: unknown command '%s'\n", command.c_str());
    std::fputs(UsageText, stderr);
    return 2;
}
