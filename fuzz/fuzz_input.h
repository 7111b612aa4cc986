#pragma once

#include <cstddef>
#include <cstdint>

#include "random_source.h"

// Hands out the fuzzer's bytes as small numbers; past the end everything reads as 0, so every
// input, however short, is a complete script.
class TFuzzInput : public TRandomSource {
public:
    TFuzzInput(const uint8_t* Data, size_t Size) : FData(Data), FSize(Size) {}

    bool Empty() const { return FPos >= FSize; }
    size_t Remaining() const { return FPos < FSize ? FSize - FPos : 0; }
    const uint8_t* Here() const { return FData + (FPos < FSize ? FPos : FSize); }
    void Skip(size_t Count) { FPos = Count < Remaining() ? FPos + Count : FSize; }

    uint8_t Byte() { return FPos < FSize ? FData[FPos++] : 0; }
    int8_t Signed() { return static_cast<int8_t>(Byte()); }
    uint16_t Word() {
        const uint8_t lo = Byte();
        return static_cast<uint16_t>(lo | Byte() << 8);
    }
    bool Flag() { return (Byte() & 1) != 0; }
    // 0 to Count - 1.
    int Pick(int Count) { return Count > 0 ? Byte() % Count : 0; }
    // Low to High from one byte where 256 values cover the range, else from two (four past
    // 65536): Low + the bytes' number modulo the range's size.
    int Pick(int Low, int High) override {
        if (High <= Low)
            return Low;
        const auto span = static_cast<uint32_t>(static_cast<int64_t>(High) - Low + 1);
        uint32_t n = span <= 256 ? Byte() : Word();
        if (span > 65536)
            n |= static_cast<uint32_t>(Word()) << 16;
        return static_cast<int>(Low + static_cast<int64_t>(n % span));
    }

private:
    const uint8_t* FData;
    size_t FSize;
    size_t FPos = 0;
};
