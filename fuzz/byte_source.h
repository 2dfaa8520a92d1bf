// A fuzzer's bytes read as a sequence of small choices. Past the last byte every choice is 0, so any input,
// even an empty one, is a complete case.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

class ByteSource {
public:
    ByteSource(const uint8_t* Data, size_t Size) : mData(Data), mSize(Size) {}

    bool Empty() const { return mNext >= mSize; }
    uint8_t Byte() { return Empty() ? 0 : mData[mNext++]; }
    // A number from 0 to Bound - 1 (0 when Bound is 0 or 1), from one byte.
    size_t Below(size_t Bound) { return Bound > 1 ? Byte() % Bound : 0; }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mNext = 0;
};

}  // namespace fuzz
