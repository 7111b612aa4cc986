#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "model/character.h"

// polychar render and polychar sheet. Their arguments are declared and checked without any
// toolkit (picture_arguments.cpp), so polychar itself never loads Qt: its RunRenderCommand and
// RunSheetCommand hand the work over to polychar-pictures (picture_handover.cpp), the program
// that links the drawing library and defines them as the drawing itself (render_command.cpp,
// sheet_command.cpp). Each returns the exit status: 0 written, 1 ROM refused or unreadable or
// OUT not written.

inline constexpr int MaxScaleArgument = 16;                // the drawing's largest scale
inline constexpr int MaxColumnsArgument = CharacterCount;  // a sheet of one row

struct TRenderOptions {
    std::string Rom;
    int Character = 0;  // 0-25
    std::string Out;    // .png or .svg
    int Scale = 1;      // 1-16
    bool Grid = true;
};

struct TSheetOptions {
    std::string Rom;
    std::string Out;  // .png or .svg
    int Columns = 6;  // 1-26
    int Scale = 1;    // 1-16
};

struct TRenderBankOptions {
    std::string Rom;
    std::string Out;   // .png or .svg
    int Scale = 1;     // 1-16
    int Current = -1;  // the character whose record is outlined; -1 none
};

// polychar's command line (argv), for the hand-over to polychar-pictures.
void KeepCommandLineForPictures(char** Argv);

int RunRenderCommand(const TRenderOptions& Options);
int RunSheetCommand(const TSheetOptions& Options);
int RunRenderBankCommand(const TRenderBankOptions& Options);

// OUT must end in .png or .svg (any case).
CLI::Validator PictureFileName();

// A plain decimal number from 1 to Max.
CLI::Validator CountFromOne(int Max);
