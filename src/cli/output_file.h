#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/image_file.h"

// How a polychar command writes its output: atomically, through the one save, and with the
// reason on standard error when it cannot ("polychar COMMAND: ...").

// Saves the image for Command with Options; prints why and returns false when it fails.
bool WriteImageOutput(const char* Command, const std::string& Path,
                      const std::vector<uint8_t>& Image, bool HasCopierHeader,
                      const TSaveOptions& Options = {});

// Saves bytes that are no image (a patch) for Command; prints why and returns false on failure.
bool WriteOutput(const char* Command, const std::string& Path, const std::vector<uint8_t>& Bytes);
