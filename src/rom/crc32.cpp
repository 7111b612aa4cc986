#include "rom/crc32.h"

std::array<uint32_t, 256> CRC32Table{};

namespace {

constexpr uint32_t Polynomial = 0xEDB88320u;

void FillTable() {
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? (c >> 1) ^ Polynomial : c >> 1;
        CRC32Table[i] = c;
    }
}

uint32_t Step(uint32_t R, uint8_t Byte) {
    return (R >> 8) ^ CRC32Table[(R ^ Byte) & 0xFF];
}

// A * B modulo the polynomial, both in the table's reflected order (bit 31 is x^0).
uint32_t MultiplyModP(uint32_t A, uint32_t B) {
    uint32_t product = 0;
    for (uint32_t m = 1u << 31; m != 0; m >>= 1) {
        if (A & m)
            product ^= B;
        B = (B & 1) ? (B >> 1) ^ Polynomial : B >> 1;
    }
    return product;
}

// The register R carried over N zero bytes: R * x^(8N) modulo the polynomial.
uint32_t OverZeros(uint32_t R, size_t N) {
    uint32_t power = 1u << 23;  // x^8, one byte
    for (; N != 0; N >>= 1) {
        if (N & 1)
            R = MultiplyModP(power, R);
        power = MultiplyModP(power, power);
    }
    return R;
}

}  // namespace

void BuildCRC32Table() {
    static const bool built = (FillTable(), true);
    (void)built;
}

uint32_t CalcCRC32(uint32_t R, const uint8_t* p, uint32_t n) {
    if (p == nullptr || n == 0)
        return R;
    BuildCRC32Table();
    for (uint32_t i = 0; i < n; ++i)
        R = Step(R, p[i]);
    return R;
}

uint32_t Crc32Of(const uint8_t* Data, size_t Size) {
    BuildCRC32Table();
    // One byte after another, each step waits for the table read of the one before. Eight
    // stretches side by side keep the processor busy with eight such chains at once; the
    // register is linear in its start and its bytes, so the registers of the stretches are
    // joined by carrying each one over the bytes behind it.
    constexpr size_t Lanes = 8;
    const size_t lane = Size / Lanes;
    uint32_t r[Lanes] = {0xFFFFFFFFu};
    if (lane >= 256) {
        for (size_t i = 0; i < lane; ++i)
            for (size_t k = 0; k < Lanes; ++k)
                r[k] = Step(r[k], Data[k * lane + i]);
        for (size_t k = 1; k < Lanes; ++k)
            r[0] = OverZeros(r[0], lane) ^ r[k];
        Data += Lanes * lane;
        Size -= Lanes * lane;
    }
    for (size_t i = 0; i < Size; ++i)
        r[0] = Step(r[0], Data[i]);
    return ~r[0];
}
