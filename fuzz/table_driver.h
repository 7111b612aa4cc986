#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The image every fuzzed table is imported into: the sample image.
const std::vector<uint8_t>& TableFuzzImage();

// Reads the input as polychar import reads a table (the same parse, limits and checks) and
// imports it into TableFuzzImage(). What must hold for any text: a refusal says why in a short
// message and leaves the image alone; an import keeps the image's size and every byte outside
// the character region, and the result dumped and imported again is the result itself. The
// failure found, if any.
std::optional<std::string> CheckTableInput(const uint8_t* Data, size_t Size);
