#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/patch_commands.h"
#include "rom/crc32.h"

const char* const UsageText =
    "usage: polychar make-sample OUT.smc [--header] [--size BYTES] [--seed N]\n"
    "       polychar info ROM\n"
    "       polychar dump ROM\n"
    "       polychar edit ROM -o OUT [SCRIPT] [--backup]\n"
    "       polychar diff ORIGINAL EDITED -o PATCH [--format ips|bps]\n"
    "       polychar patch ROM PATCH -o OUT [--backup]\n"
    "       polychar checksum ROM [--fix -o OUT]\n";

int main(int argc, char* argv[]) {
    BuildCRC32Table();
    if (argc < 2) {
        std::fputs(UsageText, stderr);
        return 2;
    }
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "make-sample")
        return RunMakeSample(args);
    if (command == "info")
        return RunInfo(args);
    if (command == "dump")
        return RunDump(args);
    if (command == "edit")
        return RunEdit(args);
    if (command == "diff")
        return RunDiff(args);
    if (command == "patch")
        return RunPatch(args);
    if (command == "checksum")
        return RunChecksum(args);
    std::fprintf(stderr, "polychar: unknown command '%s'\n", command.c_str());
    std::fputs(UsageText, stderr);
    return 2;
}
