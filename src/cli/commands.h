#pragma once

#include "cli/subcommands.h"

// polychar's commands, each in a file of its own; see subcommands.h for how to add one.
void AddMakeSampleCommand(CLI::App& App, TCommandWork& Selected);
void AddInfoCommand(CLI::App& App, TCommandWork& Selected);
void AddDumpCommand(CLI::App& App, TCommandWork& Selected);
void AddEditCommand(CLI::App& App, TCommandWork& Selected);
void AddImportCommand(CLI::App& App, TCommandWork& Selected);
void AddCopyCommand(CLI::App& App, TCommandWork& Selected);
void AddDiffCommand(CLI::App& App, TCommandWork& Selected);
void AddPatchCommand(CLI::App& App, TCommandWork& Selected);
void AddChecksumCommand(CLI::App& App, TCommandWork& Selected);
// polychar help [COMMAND]: the help of the program or of one command, on standard output.
void AddHelpCommand(CLI::App& App, TCommandWork& Selected);
// polychar render, sheet and render-bank: pictures drawn with the drawing library, in
// polychar-pictures (not in a core-only build); see picture_commands.h.
void AddRenderCommand(CLI::App& App, TCommandWork& Selected);
void AddSheetCommand(CLI::App& App, TCommandWork& Selected);
void AddRenderBankCommand(CLI::App& App, TCommandWork& Selected);
