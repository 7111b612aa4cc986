// libFuzzer target: bytes as a script of editing commands and pointer gestures.
#include <cstdio>
#include <cstdlib>

#include "rom/crc32.h"
#include "session_driver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    static const bool ready = (BuildCRC32Table(), true);
    (void)ready;
    if (const auto failure = RunSessionScript(Data, Size)) {
        std::fprintf(stderr, "fuzz_session: %s\n", failure->c_str());
        std::abort();
    }
    return 0;
}
