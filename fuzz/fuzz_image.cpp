// libFuzzer target: bytes as an image file. Checks what must hold for any file, then draws
// every character into the core's 256 x 256 character layer, as the window shows it.
#include <cstdio>
#include <cstdlib>

#include "image_driver.h"
#include "model/character_drawing.h"
#include "rom/crc32.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    static const bool ready = (BuildCRC32Table(), true);
    (void)ready;
    static TPicture layer(ViewSize, ViewSize);
    static std::vector<uint8_t> image;

    ImageFromFuzzInput(Data, Size, image);
    const TImageCheck check = CheckImage(image);
    if (check.Failure) {
        std::fprintf(stderr, "fuzz_image: %s\n", check.Failure->c_str());
        std::abort();
    }
    if (!check.Accepted)
        return 0;
    for (const TCharacter& c : check.Characters)
        DrawCharacterLayer(layer, c);
    return 0;
}
