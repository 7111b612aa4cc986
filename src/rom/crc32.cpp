#include "rom/crc32.h"

#include <zlib.h>

std::array<uint32_t, 256> CRC32Table{};

void BuildCRC32Table() {
    // zlib's table is the same reflected table; copy it so callers can inspect entries.
    const z_crc_t* table = get_crc_table();
    for (size_t i = 0; i < CRC32Table.size(); ++i)
        CRC32Table[i] = static_cast<uint32_t>(table[i]);
}

uint32_t Crc32Of(const uint8_t* Data, size_t Size) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes a 32-bit count; feed larger ranges in pieces.
    while (Size > 0) {
        const auto block = static_cast<uInt>(Size > (1u << 30) ? (1u << 30) : Size);
        crc = crc32(crc, Data, block);
        Data += block;
        Size -= block;
    }
    return static_cast<uint32_t>(crc);
}

uint32_t CalcCRC32(uint32_t R, const uint8_t* p, uint32_t n) {
    if (p == nullptr || n == 0)
        return R;
    // zlib inverts on entry and exit; undo both so the raw register is carried through.
    return ~static_cast<uint32_t>(crc32(~R & 0xFFFFFFFFu, p, n));
}
