/*
 * Loads an image, and if asked its character table, turning each failure to load into a message on
 * standard error and status 1.
 */
#include "cli/load_rom.h"

#include <cstdio>

#include "model/character_table.h"
#include "model/dialog_text.h"
#include "model/image_file.h"

int LoadRomFile(const std::string& FileName, TBitStream& Rom, bool& HasCopierHeader) {
    TImageRead read = ReadImageFile(FileName, TReadSource::Stream);
    switch (read.Result) {
        case TImageRead::TResult::Opened:
            // Handed over with std::move, so read.Bytes must not be used afterwards.
            Rom.Assign(std::move(read.Bytes));
            HasCopierHeader = read.HasCopierHeader;
            return 0;
        case TImageRead::TResult::Unreadable:
            std::fprintf(stderr, "polychar: Cannot open file \"%s\": %s\n", FileName.c_str(),
                         read.Reason.c_str());
            return 1;
        case TImageRead::TResult::Refused:
            std::fprintf(stderr, "polychar: \"%s\": %s\n", FileName.c_str(),
                         TerminalText(read.Reason).c_str());
            return 1;
    }
    // Reached only if Result holds none of the three values; it counts as a failure.
    return 1;
}

int ReadTableOfFile(const std::string& FileName, bool& HasCopierHeader, TCharacters& Characters) {
    TBitStream rom;
    if (const int status = LoadRomFile(FileName, rom, HasCopierHeader); status != 0)
        return status;
    // Needs the header flag that LoadRomFile has just set.
    ReadCharacters(rom, HasCopierHeader, Characters);
    return 0;
}
