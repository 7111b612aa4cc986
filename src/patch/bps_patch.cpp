/*
 * Turns a source image and a BPS patch into the patched image, or into a message saying why that
 * fails. Applying checks the patch's own CRC-32 first, then its header numbers, then the source's
 * size and CRC-32, so a damaged patch is reported as such and not as one for another image. The
 * actions then fill a private buffer from front to back, and the caller's vector is replaced only
 * once that buffer's CRC-32 matches too. The recorded source size and CRC-32 can also be read
 * alone, before deciding what to apply the patch to.
 */
#include "patch/bps_patch.h"

#include <algorithm>
#include <cstring>

#include "patch/patch_text.h"
#include "rom/crc32.h"
#include "rom/file_io.h"

namespace {

// The values are the low two bits of an action's number, so they are fixed by the format.
enum TAction : uint64_t { SourceRead = 0, TargetRead = 1, SourceCopy = 2, TargetCopy = 3 };

// Three CRC-32s of 4 bytes each: source, target, patch.
constexpr size_t FooterSize = 12;

// Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would reach
// the sign bit.
uint32_t Get32(const uint8_t* P) {
    return static_cast<uint32_t>(P[0]) | static_cast<uint32_t>(P[1]) << 8 |
           static_cast<uint32_t>(P[2]) << 16 | static_cast<uint32_t>(P[3]) << 24;
}

// Reads one variable-length number before End; false when it is cut short or too large to be
// any size or offset this program could use.
bool ReadNumber(const uint8_t* P, size_t End, size_t& Pos, uint64_t& Value) {
    uint64_t data = 0, shift = 1;
    for (;;) {
        // At most eight bytes are taken, which keeps the value below 2^57: the sums here cannot
        // overflow, and callers may cast the result to int64_t.
        if (Pos >= End || shift > (uint64_t{1} << 49))
            return false;
        const uint8_t x = P[Pos++];
        data += (x & 0x7F) * shift;
        if (x & 0x80)
            break;
        // Adding the new shift makes each longer form start where the shorter one ends, so no
        // value has two encodings: 0x80 is 0, 0x00 0x80 is 128 and 0x00 0x81 is 128 + 128 = 256.
        shift <<= 7;
        data += shift;
    }
    Value = data;
    return true;
}

}  // namespace

bool ReadBpsSource(const uint8_t* Patch, size_t n, uint64_t& Size, uint32_t& Crc) {
    size_t pos = 4;
    // The smallest patch has 19 bytes: the magic, three one-byte numbers and the footer. The
    // number may not run into the footer.
    if (n < 4 + 3 + FooterSize || std::memcmp(Patch, "BPS1", 4) != 0 ||
        !ReadNumber(Patch, n - FooterSize, pos, Size))
        return false;
    Crc = Get32(Patch + n - FooterSize);
    return true;
}

bool ApplyBpsPatch(const std::vector<uint8_t>& Source, const uint8_t* Patch, size_t n,
                   std::vector<uint8_t>& Target, std::string& Reason) {
    return ApplyBpsPatch(Source.data(), Source.size(), Patch, n, Target, Reason);
}

bool ApplyBpsPatch(const uint8_t* SourceBytes, size_t SourceLength, const uint8_t* Patch, size_t n,
                   std::vector<uint8_t>& Target, std::string& Reason) {
    if (n < 4 || std::memcmp(Patch, "BPS1", 4) != 0) {
        Reason = "this is not a BPS patch: it does not start with \"BPS1\"";
        return false;
    }
    if (n < 4 + 3 + FooterSize) {
        Reason = "the BPS patch is cut short: " + std::to_string(n) +
                 " bytes cannot hold its header and checksums";
        return false;
    }
    const size_t footer = n - FooterSize;
    // The patch's CRC-32 covers everything before itself, including the other two checksums.
    const uint32_t patchCrc = Crc32Of(Patch, n - 4);
    if (patchCrc != Get32(Patch + n - 4)) {
        Reason = "the BPS patch is damaged: it records the CRC-32 " +
                 HexText(Get32(Patch + n - 4), 8) + " but its bytes give " + HexText(patchCrc, 8);
        return false;
    }
    size_t pos = 4;
    uint64_t sourceSize = 0, targetSize = 0, metadataSize = 0;
    if (!ReadNumber(Patch, footer, pos, sourceSize) ||
        !ReadNumber(Patch, footer, pos, targetSize) ||
        !ReadNumber(Patch, footer, pos, metadataSize)) {
        Reason = "the BPS patch is damaged: its sizes are cut short or out of range";
        return false;
    }
    // Compared by subtraction, since pos never passes footer; the cast below then loses nothing.
    if (metadataSize > footer - pos) {
        Reason = "the BPS patch is damaged: its metadata (" + std::to_string(metadataSize) +
                 " bytes) runs past its end";
        return false;
    }
    pos += static_cast<size_t>(metadataSize);

    const uint32_t expectedSource = Get32(Patch + footer);
    const uint32_t expectedTarget = Get32(Patch + footer + 4);
    const uint32_t sourceCrc = Crc32Of(SourceBytes, SourceLength);
    if (sourceSize != SourceLength || sourceCrc != expectedSource) {
        Reason = "the patch is for another image: it expects " + std::to_string(sourceSize) +
                 " bytes with CRC-32 " + HexText(expectedSource, 8) + ", this image has " +
                 std::to_string(SourceLength) + " bytes with CRC-32 " + HexText(sourceCrc, 8);
        return false;
    }
    // Refused before the buffer is allocated, because the size comes straight from the patch.
    if (targetSize > MaxFileSize) {
        Reason = "the BPS patch would make an image of " + std::to_string(targetSize) +
                 " bytes, more than the " + std::to_string(MaxFileSize >> 20) +
                 " MiB this program handles";
        return false;
    }

    std::vector<uint8_t> out(static_cast<size_t>(targetSize));
    const size_t T = out.size(), S = SourceLength;
    size_t written = 0;
    // Each copy kind has its own cursor, which lasts from one action to the next.
    int64_t sourceRelative = 0, targetRelative = 0;
    while (pos < footer) {
        const size_t actionAt = pos;
        auto at = [&] {
            return "the action at byte " + std::to_string(actionAt) + " of the BPS patch";
        };
        uint64_t data = 0;
        if (!ReadNumber(Patch, footer, pos, data)) {
            Reason = at() + " is cut short";
            return false;
        }
        // The low two bits choose the action and the rest is the length less one: 14 is a
        // SourceCopy (14 & 3 = 2) of 14 / 4 + 1 = 4 bytes.
        const uint64_t length = (data >> 2) + 1;
        // Since written never exceeds T, the subtraction cannot wrap, and a length that passes
        // fits size_t.
        if (length > T - written) {
            Reason = at() + " writes past the end of the patched image (" + std::to_string(T) +
                     " bytes)";
            return false;
        }
        const auto len = static_cast<size_t>(length);
        switch (data & 3) {
            case SourceRead:
                // SourceRead has no offset of its own: it reads the source at the position being
                // written.
                if (written + len > S) {
                    Reason =
                        at() + " reads past the end of the image (" + std::to_string(S) + " bytes)";
                    return false;
                }
                std::memcpy(out.data() + written, SourceBytes + written, len);
                break;
            case TargetRead:
                if (len > footer - pos) {
                    Reason = at() + " runs past the end of the patch";
                    return false;
                }
                std::memcpy(out.data() + written, Patch + pos, len);
                pos += len;
                break;
            case SourceCopy:
            case TargetCopy: {
                uint64_t step = 0;
                if (!ReadNumber(Patch, footer, pos, step)) {
                    Reason = at() + " is cut short";
                    return false;
                }
                const bool fromSource = (data & 3) == SourceCopy;
                int64_t& relative = fromSource ? sourceRelative : targetRelative;
                // The lowest bit is the sign and the rest the distance: 6 moves the cursor 3
                // forward, 7 moves it 3 back.
                const auto distance = static_cast<int64_t>(step >> 1);
                const int64_t from = (step & 1) ? relative - distance : relative + distance;
                // The target may only be copied from the part already written.
                const auto limit = static_cast<int64_t>(fromSource ? S : written);
                // A source copy must lie wholly inside the image, but a target copy need only
                // start in the written part. With 10 bytes written, a copy of 5 from offset 9 is
                // valid and repeats the last byte five times.
                if (from < 0 || from >= limit ||
                    (fromSource && static_cast<uint64_t>(limit - from) < length)) {
                    Reason =
                        at() + " copies from outside the " +
                        std::string(fromSource ? "image" : "part of the result written so far");
                    return false;
                }
                const auto f = static_cast<size_t>(from);
                if (fromSource) {
                    std::memcpy(out.data() + written, SourceBytes + f, len);
                } else {
                    // Byte by byte: the copy may overlap what it writes (a run of one byte).
                    for (size_t k = 0; k < len; ++k)
                        out[written + k] = out[f + k];
                }
                // The cursor ends up behind the bytes just copied, so a following copy of the same
                // kind with distance 0 continues from there.
                relative = from + static_cast<int64_t>(len);
                break;
            }
        }
        written += len;
    }
    // Only too few bytes are possible here, as each action was checked against T.
    if (written != T) {
        Reason = "the BPS patch is cut short: its actions make " + std::to_string(written) +
                 " of the " + std::to_string(T) + " bytes it promises";
        return false;
    }
    const uint32_t targetCrc = Crc32Of(out.data(), out.size());
    if (targetCrc != expectedTarget) {
        Reason = "the BPS patch is damaged: the patched image's CRC-32 is " +
                 HexText(targetCrc, 8) + ", not the " + HexText(expectedTarget, 8) +
                 " the patch records";
        return false;
    }
    Target = std::move(out);
    return true;
}
