/*
 * Loading reads the whole file first and checks the bytes in memory, so a refused image comes back
 * with a message and no bytes. Saving goes in a fixed order: the backup if asked for, the checksum
 * correction on a copy, then the atomic write. The first step that fails ends the save and is
 * named in the result.
 */
#include "model/image_file.h"

#include "model/rom_layout.h"
#include "rom/backup_file.h"
#include "rom/snes_checksum.h"

std::optional<TImageRefusal> CheckImage(const std::vector<uint8_t>& Bytes, bool& HasCopierHeader) {
    const TVersionCheck check = CheckRomVersion(Bytes.data(), Bytes.size());
    // Set on a refusal too: a TooShort image still tells which form was recognised.
    HasCopierHeader = check.HasCopierHeader;
    switch (check.Result) {
        case TRomVersion::Accepted:
            return std::nullopt;
        case TRomVersion::TooShort:
            return TImageRefusal{
                TooShortMessage(check.HasCopierHeader, static_cast<int64_t>(Bytes.size()))};
        case TRomVersion::Rejected:
            break;
    }
    return TImageRefusal{WrongRomVersionMessage};
}

TImageRead ReadImageFile(const std::string& Path, TReadSource Source) {
    TImageRead read;
    // Result still has its default, Unreadable, so this return needs only the reason.
    if (!ReadFileBytes(Path, read.Bytes, read.Reason, Source))
        return read;
    if (auto refusal = CheckImage(read.Bytes, read.HasCopierHeader)) {
        read.Result = TImageRead::TResult::Refused;
        read.Reason = std::move(refusal->Message);
        read.Bytes.clear();
        return read;
    }
    read.Result = TImageRead::TResult::Opened;
    return read;
}

// The result refers to Image or to Fixed, so both must outlive its use; SaveImageFile keeps its
// buffer alive across the write.
const std::vector<uint8_t>& BytesToSave(const std::vector<uint8_t>& Image, bool HasCopierHeader,
                                        bool FixChecksum, std::vector<uint8_t>& Fixed) {
    if (!FixChecksum)
        return Image;
    Fixed = Image;
    return FixSnesChecksum(Fixed, HasCopierHeader) ? Fixed : Image;
}

std::optional<TImageSaveFailure> SaveImageFile(const std::string& Path,
                                               const std::vector<uint8_t>& Image,
                                               bool HasCopierHeader, const TSaveOptions& Options) {
    std::string reason;
    if (Options.Backup && !KeepBackupOf(Path, reason))
        return TImageSaveFailure{TImageSaveFailure::TStep::Backup, reason};
    std::vector<uint8_t> fixed;
    if (!SaveFileAtomically(Path, BytesToSave(Image, HasCopierHeader, Options.FixChecksum, fixed),
                            reason))
        return TImageSaveFailure{TImageSaveFailure::TStep::Save, reason};
    return std::nullopt;
}
