#include <CLI/CLI.hpp>
#include <cstdio>

#include "cli/command_edge.h"
#include "cli/commands.h"
#include "rom/crc32.h"

// polychar-pictures: polychar render, sheet and render-bank, the only commands that draw and so
// load QtGui. polychar checks their arguments and hands them over unchanged, so a usage error
// here means the two programs disagree.
namespace {

int RunPictures(int argc, char* argv[]) {
    BuildCRC32Table();
    CLI::App program("Draws the characters of a ROM image for polychar.", "polychar");
    program.require_subcommand(1);
    TCommandWork selected;
    AddRenderCommand(program, selected);
    AddSheetCommand(program, selected);
    AddRenderBankCommand(program, selected);
    try {
        program.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "polychar-pictures: %s\n", error.what());
        return 2;
    }
    return selected ? selected() : 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    return RunAtEdge([argc, argv] { return RunPictures(argc, argv); });
}
