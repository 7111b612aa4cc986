// libFuzzer target: bytes as the JSON table polychar import reads, imported into the sample.
#include <cstdio>
#include <cstdlib>

#include "rom/crc32.h"
#include "table_driver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    static const bool ready = (BuildCRC32Table(), true);
    (void)ready;
    if (const auto failure = CheckTableInput(Data, Size)) {
        std::fprintf(stderr, "fuzz_table: %s\n", failure->c_str());
        std::abort();
    }
    return 0;
}
