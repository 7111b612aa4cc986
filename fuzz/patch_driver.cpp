/*
 * Judges one input patch against a fixed base image and gives the first broken rule as text, or
 * nothing. The input is applied first: a refusal is checked and ends the run, while a result goes
 * on through MakePatch and ApplyPatch in each format and must come back unchanged. The base image
 * is built at the first call and handed out by reference, so equal inputs meet equal bytes.
 */
#include "patch_driver.h"

#include "patch/patch_file.h"
#include "rom/file_io.h"

const std::vector<uint8_t>& PatchFuzzImage() {
    static const std::vector<uint8_t> image = [] {
        std::vector<uint8_t> bytes(64 * 1024);
        uint32_t x = 12345;
        for (size_t i = 0; i < bytes.size(); ++i) {
            // Steps inside the runs too, so the bytes after a run do not depend on its length;
            // unsigned overflow simply wraps.
            x = x * 1664525u + 1013904223u;
            // Every 4 KiB a run of one byte, as filler and padding look in real images.
            bytes[i] = (i % 4096) < 256 ? 0xFF : static_cast<uint8_t>(x >> 24);
        }
        return bytes;
    }();
    return image;
}

std::optional<std::string> CheckPatchInput(const uint8_t* Data, size_t Size) {
    const std::vector<uint8_t>& image = PatchFuzzImage();
    const std::vector<uint8_t> patch(Data, Data + Size);
    // Not empty, so a refusal that merely clears the target is noticed as well.
    const std::vector<uint8_t> sentinel = {0xA5};
    std::vector<uint8_t> target = sentinel;
    std::string reason;
    if (!ApplyPatch(image, patch, target, reason)) {
        if (reason.empty())
            return "a refusal without a reason";
        if (target != sentinel)
            return "a refusal changed the target: " + reason;
        return std::nullopt;
    }
    if (target.size() > MaxFileSize)
        return "a result larger than the size cap";
    // The writers must reproduce any result; large ones only now and then cost too much.
    if (target.size() > (1u << 20))
        return std::nullopt;
    for (const TPatchFormat format : {TPatchFormat::Ips, TPatchFormat::Bps}) {
        std::vector<uint8_t> made, again;
        if (!MakePatch(format, image, target, made, reason))
            return "the writer refused a result under 16 MiB: " + reason;
        if (!ApplyPatch(image, made, again, reason))
            return "the writer's own patch was refused: " + reason;
        if (again != target)
            return std::string("the writer's own ") +
                   (format == TPatchFormat::Ips ? "IPS" : "BPS") + " patch gives another result";
    }
    return std::nullopt;
}
