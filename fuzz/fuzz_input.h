#pragma once

#include <cstddef>
#include <cstdint>

// Hands out the fuzzer's bytes as small numbers; past the end everything reads as 0, so every
// input, however short, is a complete script.
class TFuzzInput {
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

private:
    const uint8_t* FData;
    size_t FSize;
    size_t FPos = 0;
};
