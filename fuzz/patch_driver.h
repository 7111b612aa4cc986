#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The image every fuzzed patch is applied to: 64 KiB of deterministic bytes with runs in it.
const std::vector<uint8_t>& PatchFuzzImage();

// Applies the input as a patch to PatchFuzzImage() and checks what must hold for any patch: a
// refusal says why and leaves the target alone; a result stays within the size cap, and the
// writers' patches from the image to it (both formats) give it back. The failure found, if any.
std::optional<std::string> CheckPatchInput(const uint8_t* Data, size_t Size);
