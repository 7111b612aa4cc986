#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "patch/patch_file.h"

// Copier headers as patchers treat them: a patch is made for the image without its 512-byte
// copier header and applied to a headered image behind the header, which stays as it is.

inline constexpr size_t CopierHeaderBytes = 512;

// An image whose size is a multiple of 1 KiB plus 512 bytes has a copier header.
bool HasCopierHeaderBySize(size_t Size);

// The patch that turns Original into Edited. When both have a copier header and KeepHeader is
// false, the patch of the two images without their headers.
bool MakeImagePatch(TPatchFormat Format, const std::vector<uint8_t>& Original,
                    const std::vector<uint8_t>& Edited, bool KeepHeader,
                    std::vector<uint8_t>& Patch, std::string& Reason);

// Applies an IPS or BPS patch (told apart by its first bytes) to Image in place. A BPS made for
// the image without its copier header, known by the size and CRC-32 it records, applies behind
// the header; one made for a headered image is refused on an image without one. An IPS applies
// behind the header only when HeaderlessIps says it was made that way. On any refusal Image is
// unchanged and Reason says why.
bool ApplyPatchToImage(std::vector<uint8_t>& Image, const std::vector<uint8_t>& Patch,
                       bool HeaderlessIps, std::string& Reason);
