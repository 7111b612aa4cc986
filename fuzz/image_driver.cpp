#include "image_driver.h"

#include <algorithm>

#include "model/character_document.h"
#include "model/character_table.h"
#include "model/rom_layout.h"
#include "model/session_view.h"
#include "quiet_view.h"
#include "rom/bitstream.h"

namespace {

// The pointer table and every record lie inside an image of Size bytes.
bool AllInside(const TCharacters& Table, bool Header, int64_t Size) {
    if (PointerTableOffset(Header) + RomLayout::PointerTableSize > Size)
        return false;
    return std::all_of(Table.begin(), Table.end(), [&](const TCharacter& c) {
        return c.Address >= 0 && int64_t{c.Address} + c.Size() <= Size;
    });
}

// Makes Stream hold Bytes, reusing its storage.
void ScratchCopy(TBitStream& Stream, const std::vector<uint8_t>& Bytes) {
    Stream.Seek(0);
    Stream.Write(Bytes.data(), static_cast<int64_t>(Bytes.size()));
    if (Stream.Size() > static_cast<int64_t>(Bytes.size())) {
        std::vector<uint8_t> shorter = Stream.Bytes();
        shorter.resize(Bytes.size());
        Stream.Assign(std::move(shorter));
    }
    Stream.Seek(0);
}

}  // namespace

void ImageFromFuzzInput(const uint8_t* Data, size_t Size, std::vector<uint8_t>& Image) {
    Image.clear();
    if (Size == 0)
        return;
    const uint8_t flags = Data[0];
    if (flags & 0x80) {
        Image.assign(Data + 1, Data + Size);
        return;
    }
    const bool header = flags & 1;
    const size_t at = static_cast<size_t>(PointerTableOffset(header));
    const size_t overlay = Size - 1;
    size_t size = static_cast<size_t>(CharacterRegionEnd(header));
    if (flags & 2)
        size = size_t{1} << 20;
    size = std::max(size, at + overlay);
    if (flags & 4)
        size = at + overlay;
    Image.assign(size, 0);
    const size_t mapMode = static_cast<size_t>(RomLayout::MapModeOffset + HeaderSize(header));
    Image[mapMode] = RomLayout::MapModeLoRom;
    Image[mapMode + 1] = RomLayout::CartridgeTypeSuperFx;
    std::copy(Data + 1, Data + Size, Image.begin() + static_cast<std::ptrdiff_t>(at));
}

TImageCheck CheckImage(const std::vector<uint8_t>& Image) {
    TImageCheck result;
    auto fail = [&](const std::string& Text) {
        if (!result.Failure)
            result.Failure = Text;
        return result;
    };
    // Scratch buffers live across inputs: copy-assignment reuses their storage, where a fresh
    // allocation of a few hundred kilobytes per input would cost more than all the checks.
    static TBitStream rom, copy;
    ScratchCopy(rom, Image);
    const TVersionCheck version = CheckRomVersion(rom);
    result.Accepted = version.Result == TRomVersion::Accepted;
    result.HasCopierHeader = version.HasCopierHeader;
    const bool header = version.HasCopierHeader;

    // The window's open: accepted exactly when the version check accepts, and then the
    // session's table is the image's.
    {
        TQuietView view;
        TCharacterDocument session(view);
        const bool opened = session.OpenImage(Image, "fuzz.smc");
        if (opened != result.Accepted)
            return fail("OpenImage disagrees with the version check");
        if (!opened && view.Messages.empty())
            return fail("a refused image without a message");
        if (!opened && session.HasImage())
            return fail("a refused image was taken");
        if (opened) {
            TCharacters table;
            ReadCharacters(rom, header, table);
            if (!SameTable(table, session.Characters()))
                return fail("the session's table is not the image's");
            if (session.Rom().Bytes() != Image)
                return fail("opening changed the image");
        }
    }
    if (version.Result == TRomVersion::Rejected)
        return result;

    ReadCharacters(rom, header, result.Characters);
    const TCharacters& table = result.Characters;

    // Writing back what was read writes every byte where it was read from; bytes read past the
    // end were zeros and extend the copy with zeros.
    {
        ScratchCopy(copy, Image);
        WriteCharacters(copy, header, table);
        const std::vector<uint8_t>& out = copy.Bytes();
        if (out.size() < Image.size() || !std::equal(Image.begin(), Image.end(), out.begin()))
            return fail("writing back the table read changed the image");
        if (std::any_of(out.begin() + static_cast<std::ptrdiff_t>(Image.size()), out.end(),
                        [](uint8_t b) { return b != 0; }))
            return fail("writing back the table read grew the image with non-zero bytes");
        if (AllInside(table, header, static_cast<int64_t>(Image.size())) !=
            (out.size() == Image.size()))
            return fail("the image grew although the table lies inside it, or the reverse");
    }

    // CheckWriteBack must only accept a table that the image then reads back as: try it on
    // the table read and on the same table with every vertex moved (same record lengths).
    TCharacters moved = table;
    for (TCharacter& c : moved)
        for (TShortPoint& p : c.Points)
            p.X = static_cast<int8_t>(p.X + 1);
    for (const TCharacters* candidate : {&table, static_cast<const TCharacters*>(&moved)}) {
        if (CheckWriteBack(rom, header, *candidate))
            continue;
        TBitStream copy;
        copy.Assign(Image);
        WriteCharacters(copy, header, *candidate);
        if (copy.Size() != static_cast<int64_t>(Image.size()))
            return fail("an accepted write-back changed the image size");
        const size_t from = static_cast<size_t>(PointerTableOffset(header));
        const size_t to = from + RomLayout::CharacterRegionSize;
        const auto& out = copy.Bytes();
        if (!std::equal(Image.begin(), Image.begin() + static_cast<std::ptrdiff_t>(from),
                        out.begin()) ||
            !std::equal(Image.begin() + static_cast<std::ptrdiff_t>(to), Image.end(),
                        out.begin() + static_cast<std::ptrdiff_t>(to)))
            return fail("an accepted write-back changed a byte outside CharacterRegion");
        TCharacters back;
        ReadCharacters(copy, header, back);
        if (!SameTable(back, *candidate))
            return fail("an accepted write-back does not read back as the table");
    }
    return result;
}
