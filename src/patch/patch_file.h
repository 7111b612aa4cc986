#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class TPatchFormat { Ips, Bps };

// "ips" or "bps", any case.
std::optional<TPatchFormat> PatchFormatNamed(const std::string& Name);
// The format a patch file's extension (".ips", ".bps", any case) names.
std::optional<TPatchFormat> PatchFormatOfFile(const std::string& FileName);

// The patch of the given format that turns Original into Edited; false with Reason when the
// format cannot express the change.
bool MakePatch(TPatchFormat Format, const std::vector<uint8_t>& Original,
               const std::vector<uint8_t>& Edited, std::vector<uint8_t>& Patch,
               std::string& Reason);

// Applies an IPS or BPS patch, told apart by its first bytes, never by its name, as
// ApplyPatchToImage (copier_header.h) does without its option. On any refusal Target is
// unchanged and Reason says why.
bool ApplyPatch(const std::vector<uint8_t>& Source, const std::vector<uint8_t>& Patch,
                std::vector<uint8_t>& Target, std::string& Reason);
