/*
 * Maps format names and file extensions to TPatchFormat and routes the making and applying of
 * patches. A name selects a format only in the two lookup functions; applying hands the patch
 * bytes straight to ApplyPatchToImage. Of the two ways of making a patch, only the IPS one can
 * refuse.
 */
#include "patch/patch_file.h"

#include <algorithm>
#include <cctype>

#include "patch/bps_patch.h"
#include "patch/copier_header.h"
#include "patch/ips_patch.h"

namespace {
std::string Lower(std::string Text) {
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(Text.begin(), Text.end(), Text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return Text;
}
}  // namespace

std::optional<TPatchFormat> PatchFormatNamed(const std::string& Name) {
    const std::string name = Lower(Name);
    if (name == "ips")
        return TPatchFormat::Ips;
    if (name == "bps")
        return TPatchFormat::Bps;
    return std::nullopt;
}

std::optional<TPatchFormat> PatchFormatOfFile(const std::string& FileName) {
    const size_t dot = FileName.find_last_of('.');
    const size_t slash = FileName.find_last_of('/');
    // A dot before the last slash belongs to a directory: dir.ips/game has its dot at 3 and slash
    // at 7, so it names no format.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::nullopt;
    return PatchFormatNamed(FileName.substr(dot + 1));
}

bool MakePatch(TPatchFormat Format, const std::vector<uint8_t>& Original,
               const std::vector<uint8_t>& Edited, std::vector<uint8_t>& Patch,
               std::string& Reason) {
    if (Format == TPatchFormat::Ips)
        return MakeIpsPatch(Original, Edited, Patch, Reason);
    Patch = MakeBpsPatch(Original, Edited);
    return true;
}

bool ApplyPatch(const std::vector<uint8_t>& Source, const std::vector<uint8_t>& Patch,
                std::vector<uint8_t>& Target, std::string& Reason) {
    // Patching a copy leaves Target alone on a refusal, even when Target is Source itself.
    std::vector<uint8_t> image = Source;
    if (!ApplyPatchToImage(image, Patch, false, Reason))
        return false;
    Target = std::move(image);
    return true;
}
