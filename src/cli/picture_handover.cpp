#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "cli/picture_commands.h"

// polychar's render and sheet: polychar-pictures replaces this process and parses the same
// command line, which polychar has already checked. It stands beside polychar in the build
// folder and in libexec/polychar when installed.
namespace {

char** CommandLine = nullptr;

std::filesystem::path PicturesProgram() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path dir = error ? std::filesystem::path(".") : self.parent_path();
    const std::filesystem::path beside = dir / "polychar-pictures";
    if (std::filesystem::exists(beside, error))
        return beside;
    return dir.parent_path() / "libexec" / "polychar" / "polychar-pictures";
}

int HandOver(const char* Command) {
    const std::string program = PicturesProgram().string();
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (char** argument = CommandLine + 1; *argument != nullptr; ++argument)
        argv.push_back(*argument);
    argv.push_back(nullptr);
    std::fflush(nullptr);
    execv(program.c_str(), argv.data());
    std::fprintf(stderr, "polychar %s: cannot start the drawing program \"%s\": %s\n", Command,
                 program.c_str(), std::strerror(errno));
    return 1;
}

}  // namespace

void KeepCommandLineForPictures(char** Argv) {
    CommandLine = Argv;
}

int RunRenderCommand(const TRenderOptions&) {
    return HandOver("render");
}

int RunSheetCommand(const TSheetOptions&) {
    return HandOver("sheet");
}

int RunRenderBankCommand(const TRenderBankOptions&) {
    return HandOver("render-bank");
}
