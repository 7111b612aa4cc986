/*
 * Registers the make-sample command and runs it: the parsed options go to BuildSampleRom, and the
 * image it returns is written through WriteImageOutput. Parsing only fills the shared arguments;
 * the image is built later, when the selected work is called. A failed write becomes exit status
 * 1.
 */
#include <cstdio>
#include <memory>
#include <string>

#include "cli/commands.h"
#include "cli/output_file.h"
#include "sample/sample_rom.h"

namespace {

struct TMakeSampleArguments {
    std::string Out;
    TSampleOptions Options;
};

int RunMakeSample(const TMakeSampleArguments& Arguments) {
    return WriteImageOutput("make-sample", Arguments.Out, BuildSampleRom(Arguments.Options),
                            Arguments.Options.CopierHeader)
               ? 0
               : 1;
}

// The sizes of the game's cartridges.
CLI::Validator ImageSize() {
    return CLI::Validator(
        [](std::string& Text) -> std::string {
            // The text itself is compared, not its value, so "01048576" is refused although it is
            // the same number. An empty result means accepted.
            if (Text != "1048576" && Text != "2097152" && Text != "4194304")
                return "must be 1048576, 2097152 or 4194304";
            return {};
        },
        "");
}

}  // namespace

void AddMakeSampleCommand(CLI::App& App, TCommandWork& Selected) {
    // Parsing and the work both happen after this function has returned, so the lambda's copy of
    // the pointer keeps the bound fields alive.
    auto arguments = std::make_shared<TMakeSampleArguments>();
    CLI::App& command =
        AddCommand(App, "make-sample",
                   "Write a synthetic image of the game's layout: 26 sample figures in bank $08, a "
                   "pseudo-random filler elsewhere.");
    command.add_option("OUT.smc", arguments->Out, "the image to write")->required();
    command.add_flag("--header", arguments->Options.CopierHeader,
                     "start with a 512-byte copier header");
    command.add_option("--size", arguments->Options.Size, "the image size in bytes")
        ->check(ImageSize())
        ->type_name("BYTES");
    command.add_option("--seed", arguments->Options.Seed, "the filler's seed (default 1)")
        ->check(DecimalNumber(0xFFFFFFFFu))
        ->type_name("N");
    RunWhenSelected(command, Selected, [arguments] { return RunMakeSample(*arguments); });
}
