#include "rom/snes_checksum.h"

// The method, as the SnesLab wiki's "SNES ROM Header" page describes it
// (https://sneslab.net/wiki/Checksum, "Check Sum"; field layout also on
// https://github.com/alekmaul/pvsneslib/wiki/SNES-ROM-Header): the 16-bit sum of every byte.
// A size that is not a power of two is summed as the largest power of two below it, followed
// by the rest repeated until it is as long as that first part. The complement at $FFDC is the
// checksum XOR 0xFFFF, so the four bytes always add up to 0x1FE: counting them as 0xFFFF and
// 0x0000 makes the sum independent of what they hold.

namespace {

uint64_t ByteSum(const uint8_t* p, size_t n) {
    // Bytes summed in blocks short enough that a 32-bit total cannot overflow.
    uint64_t total = 0;
    while (n > 0) {
        const size_t block = n < (1u << 20) ? n : (1u << 20);
        uint32_t sum = 0;
        for (size_t i = 0; i < block; ++i)
            sum += p[i];
        total += sum;
        p += block;
        n -= block;
    }
    return total;
}

size_t LargestPowerOfTwoAtMost(size_t n) {
    size_t p = 1;
    while (p <= n / 2)
        p *= 2;
    return p;
}

uint16_t Get16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

void Put16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v & 0xFF);
    p[1] = static_cast<uint8_t>(v >> 8);
}

}  // namespace

uint16_t ComputeSnesChecksum(const uint8_t* Rom, size_t Size) {
    if (Size == 0)
        return 0;
    const size_t first = LargestPowerOfTwoAtMost(Size);
    uint64_t sum = ByteSum(Rom, first);
    if (first < Size) {
        const size_t rest = Size - first;
        const uint64_t restSum = ByteSum(Rom + first, rest);
        sum += restSum * (first / rest) + ByteSum(Rom + first, first % rest);
    }
    if (Size >= SnesHeader::MinimumSize) {
        // The fields count as 0xFFFF and 0x0000: take out what they hold, add 0xFF + 0xFF.
        const uint8_t* f = Rom + SnesHeader::ComplementOffset;
        sum = sum - f[0] - f[1] - f[2] - f[3] + 0xFF + 0xFF;
    }
    return static_cast<uint16_t>(sum & 0xFFFF);
}

bool FixSnesChecksum(uint8_t* Rom, size_t Size) {
    if (Size < SnesHeader::MinimumSize)
        return false;
    const uint16_t sum = ComputeSnesChecksum(Rom, Size);
    Put16(Rom + SnesHeader::ComplementOffset, static_cast<uint16_t>(sum ^ 0xFFFF));
    Put16(Rom + SnesHeader::ChecksumOffset, sum);
    return true;
}

namespace {
// A copier's header in front of the image is not part of the ROM.
size_t HeaderBytes(bool CopierHeader) {
    return CopierHeader ? 512 : 0;
}
}  // namespace

bool ReadSnesChecksum(const std::vector<uint8_t>& Image, bool CopierHeader, TSnesChecksum& Sum) {
    const size_t h = HeaderBytes(CopierHeader);
    if (Image.size() < h + SnesHeader::MinimumSize)
        return false;
    const uint8_t* rom = Image.data() + h;
    const size_t size = Image.size() - h;
    Sum.StoredComplement = Get16(rom + SnesHeader::ComplementOffset);
    Sum.StoredChecksum = Get16(rom + SnesHeader::ChecksumOffset);
    Sum.Computed = ComputeSnesChecksum(rom, size);
    return true;
}

bool FixSnesChecksum(std::vector<uint8_t>& Image, bool CopierHeader) {
    const size_t h = HeaderBytes(CopierHeader);
    if (Image.size() < h + SnesHeader::MinimumSize)
        return false;
    return FixSnesChecksum(Image.data() + h, Image.size() - h);
}
