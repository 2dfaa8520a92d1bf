// A fuzzer's bytes read as a sequence of small choices. Past the last byte every choice is 0, so any input,
// even an empty one, is a complete case.
#pragma once

#include <cstddef>
#include <cstdint>

namespace norvanta::fuzz {

class ByteSource {
public:
    ByteSource(const uint8_t* data, size_t size) : mData(data), mSize(size) {}

    bool Empty() const { return mNext >= mSize; }
    uint8_t Byte() { return Empty() ? 0 : mData[mNext++]; }
    // A number from 0 to bound - 1 (0 when bound is 0 or 1), from one byte.
    size_t Below(size_t bound) { return bound > 1 ? Byte() % bound : 0; }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mNext = 0;
};

}  // namespace norvanta::fuzz
