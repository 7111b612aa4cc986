#pragma once

#include <string>

// polychar render and polychar sheet, on arguments the command line has checked. Each returns
// the exit status: 0 written, 1 ROM refused or unreadable or OUT not written.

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

int RunRenderCommand(const TRenderOptions& Options);
int RunSheetCommand(const TSheetOptions& Options);
