#include "cli/load_rom.h"

#include <cstdio>

#include "model/character_table.h"
#include "model/rom_layout.h"
#include "rom/file_io.h"

std::string TerminalText(const std::string& Text) {
    std::string out;
    out.reserve(Text.size());
    for (size_t i = 0; i < Text.size(); ++i)
        if (!(Text[i] == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n'))
            out += Text[i];
    return out;
}

int LoadRomFile(const std::string& FileName, TBitStream& Rom, bool& HasCopierHeader) {
    std::vector<uint8_t> bytes;
    std::string reason;
    if (!ReadFileBytes(FileName, bytes, reason, TReadSource::Stream)) {
        std::fprintf(stderr, "polychar: Cannot open file \"%s\": %s\n", FileName.c_str(),
                     reason.c_str());
        return 1;
    }
    Rom.Assign(std::move(bytes));
    const TVersionCheck check = CheckRomVersion(Rom);
    HasCopierHeader = check.HasCopierHeader;
    switch (check.Result) {
        case TRomVersion::Accepted:
            return 0;
        case TRomVersion::Rejected:
            std::fprintf(stderr, "polychar: \"%s\": %s\n", FileName.c_str(),
                         TerminalText(WrongRomVersionMessage).c_str());
            return 1;
        case TRomVersion::TooShort:
            std::fprintf(stderr, "polychar: \"%s\": %s\n", FileName.c_str(),
                         TerminalText(TooShortMessage(check.HasCopierHeader, Rom.Size())).c_str());
            return 1;
    }
    return 1;
}

int ReadTableOfFile(const std::string& FileName, bool& HasCopierHeader, TCharacters& Characters) {
    TBitStream rom;
    if (const int status = LoadRomFile(FileName, rom, HasCopierHeader); status != 0)
        return status;
    ReadCharacters(rom, HasCopierHeader, Characters);
    return 0;
}
