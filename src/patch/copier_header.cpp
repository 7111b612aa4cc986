/*
 * Makes and applies patches for images that may begin with a copier header, which is recognised by
 * the image's size alone. Applying picks the format from the patch's first bytes; for BPS, the
 * recorded source size and CRC-32 then decide whether the patch meets the whole image or only the
 * part behind the header.
 */
#include "patch/copier_header.h"

#include <algorithm>
#include <cstring>

#include "patch/bps_patch.h"
#include "patch/ips_patch.h"
#include "patch/patch_text.h"
#include "rom/crc32.h"

namespace {

bool StartsWith(const std::vector<uint8_t>& Bytes, const char* Magic) {
    const size_t n = std::strlen(Magic);
    return Bytes.size() >= n && std::memcmp(Bytes.data(), Magic, n) == 0;
}

// The image must hold at least 512 bytes, which HasCopierHeaderBySize guarantees.
std::vector<uint8_t> WithoutHeader(const std::vector<uint8_t>& Image) {
    return {Image.begin() + CopierHeaderBytes, Image.end()};
}

bool ApplyBps(std::vector<uint8_t>& Image, const std::vector<uint8_t>& Patch, std::string& Reason) {
    uint64_t size = 0;
    uint32_t crc = 0;
    const bool recorded = ReadBpsSource(Patch.data(), Patch.size(), size, crc);
    const bool header = HasCopierHeaderBySize(Image.size());
    // The header test comes first, so the subtractions cannot wrap, and the CRC-32 is computed
    // only when the sizes agree. A 1049088-byte image matches a patch that records 1048576.
    if (recorded && header && size == Image.size() - CopierHeaderBytes &&
        crc == Crc32Of(Image.data() + CopierHeaderBytes, Image.size() - CopierHeaderBytes)) {
        std::vector<uint8_t> target;
        if (!ApplyBpsPatch(Image.data() + CopierHeaderBytes, Image.size() - CopierHeaderBytes,
                           Patch.data(), Patch.size(), target, Reason))
            return false;
        // Only the header is kept, then the result goes behind it, whatever its length.
        Image.resize(CopierHeaderBytes);
        Image.insert(Image.end(), target.begin(), target.end());
        return true;
    }
    if (recorded && !header && size == Image.size() + CopierHeaderBytes) {
        Reason = "the patch is for an image with a 512-byte copier header: it expects " +
                 std::to_string(size) + " bytes with CRC-32 " + HexText(crc, 8) +
                 ", this image has " + std::to_string(Image.size()) +
                 " bytes and no copier header; make the patch from the images without their "
                 "headers";
        return false;
    }
    // All other patches meet the whole image, including unreadable ones, for which ApplyBpsPatch
    // supplies the reason.
    std::vector<uint8_t> target;
    if (!ApplyBpsPatch(Image, Patch.data(), Patch.size(), target, Reason))
        return false;
    Image = std::move(target);
    return true;
}

}  // namespace

// 512 and 1536 pass; 0 and 2048 do not.
bool HasCopierHeaderBySize(size_t Size) {
    return Size % 1024 == CopierHeaderBytes;
}

bool MakeImagePatch(TPatchFormat Format, const std::vector<uint8_t>& Original,
                    const std::vector<uint8_t>& Edited, bool KeepHeader,
                    std::vector<uint8_t>& Patch, std::string& Reason) {
    // If only one image has a header, both are compared whole.
    if (KeepHeader || !HasCopierHeaderBySize(Original.size()) ||
        !HasCopierHeaderBySize(Edited.size()))
        return MakePatch(Format, Original, Edited, Patch, Reason);
    return MakePatch(Format, WithoutHeader(Original), WithoutHeader(Edited), Patch, Reason);
}

bool ApplyPatchToImage(std::vector<uint8_t>& Image, const std::vector<uint8_t>& Patch,
                       bool HeaderlessIps, std::string& Reason) {
    if (StartsWith(Patch, "PATCH")) {
        // The base shifts every record: offset 0 lands on byte 512. An IPS patch records no source
        // size or checksum, so the caller has to say.
        const size_t base =
            HeaderlessIps && HasCopierHeaderBySize(Image.size()) ? CopierHeaderBytes : 0;
        return ApplyIpsPatchInPlace(Image, base, Patch.data(), Patch.size(), Reason);
    }
    if (StartsWith(Patch, "BPS1"))
        return ApplyBps(Image, Patch, Reason);
    Reason = "this is neither an IPS patch (\"PATCH\") nor a BPS patch (\"BPS1\")";
    return false;
}
