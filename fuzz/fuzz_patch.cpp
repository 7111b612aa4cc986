// libFuzzer target: bytes as an IPS or BPS patch, applied to a synthetic image.
#include <cstdio>
#include <cstdlib>

#include "patch_driver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (const auto failure = CheckPatchInput(Data, Size)) {
        std::fprintf(stderr, "fuzz_patch: %s\n", failure->c_str());
        std::abort();
    }
    return 0;
}
