/*
 * Implements the "checksum" command: it loads an image, prints its stored and computed checksums
 * and, with --fix, writes a corrected copy. AddChecksumCommand only declares the options and, once
 * they are parsed, leaves the work in Selected for the caller to run.
 */
#include <cstdio>
#include <memory>

#include "cli/commands.h"
#include "cli/load_rom.h"
#include "cli/output_file.h"
#include "cli/patch_commands.h"
#include "rom/snes_checksum.h"

// The internal header's stored and computed checksum; 0 when they match, 3 when they differ.
// With Fix, Output gets the image with the two fields corrected and nothing else changed.
int RunChecksumCommand(const TChecksumOptions& Options) {
    TBitStream rom;
    // Set by the load and handed to both the reading and the writing, so that they treat the image
    // alike.
    bool header = false;
    if (const int status = LoadRomFile(Options.Rom, rom, header); status != 0)
        return status;
    TSnesChecksum sum;
    if (!ReadSnesChecksum(rom.Bytes(), header, sum)) {
        std::fputs("polychar checksum: the image is too short to hold an internal header\n",
                   stderr);
        return 1;
    }
    std::printf("stored:   checksum 0x%04X  complement 0x%04X\n", sum.StoredChecksum,
                sum.StoredComplement);
    std::printf("computed: checksum 0x%04X  complement 0x%04X\n", sum.Computed,
                sum.ComputedComplement());
    std::printf("%s\n", sum.Matches() ? "the checksum matches" : "the checksum does not match");
    if (!Options.Fix)
        return sum.Matches() ? 0 : 3;
    // Output must hold a name whenever Fix is set, as it is dereferenced untested. The status now
    // tells whether the write succeeded, no longer whether the sums matched.
    return WriteImageOutput("checksum", *Options.Output, rom.Bytes(), header, {.FixChecksum = true})
               ? 0
               : 1;
}

void AddChecksumCommand(CLI::App& App, TCommandWork& Selected) {
    auto options = std::make_shared<TChecksumOptions>();
    auto output = std::make_shared<std::string>();
    CLI::App& command = AddCommand(
        App, "checksum", "Print the internal checksum stored and computed; --fix corrects it.");
    command.add_option("ROM", options->Rom, "the image to check ('-' for standard input)")
        ->required();
    CLI::Option* fix =
        command.add_flag("--fix", options->Fix, "write the image with the checksum corrected");
    CLI::Option* out =
        command.add_option("-o", *output, "with --fix: the image to write")->type_name("OUT");
    // Each option requires the other, so giving just one is a parse error.
    fix->needs(out);
    out->needs(fix);
    // The shared pointers are captured by value because parsing happens after this function has
    // returned.
    command.callback([&Selected, options, output] {
        if (!output->empty())
            options->Output = *output;
        Selected = [options] { return RunChecksumCommand(*options); };
    });
}
