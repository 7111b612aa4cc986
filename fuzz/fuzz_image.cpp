// libFuzzer target: bytes as an image file. Checks what must hold for any file, then draws
// every character with the window's renderer into the 256 x 256 layer.
#include <QImage>
#include <cstdio>
#include <cstdlib>

#include "render/character_renderer.h"
#include "image_driver.h"
#include "rom/crc32.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    static const bool ready = (BuildCRC32Table(), true);
    (void)ready;
    static QImage layer = NewCharacterLayer();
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
        DrawCharacterImage(layer, c);
    return 0;
}
