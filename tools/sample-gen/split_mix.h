// SplitMix64: a tiny pseudo-random generator with a fixed seed. The same seed gives the same sequence on every
// run and every machine, which is what keeps the generated demo country byte-identical.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace norvanta::samplegen {

class SplitMix64 {
public:
    explicit SplitMix64(uint64_t seed) : mState(seed) {}

    uint64_t Next() {
        mState += 0x9E3779B97F4A7C15ULL;
        uint64_t z = mState;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // A number in 0..bound-1; the modulo bias is far too small to matter for names.
    uint32_t Below(uint32_t bound) {
        if (bound == 0) throw std::invalid_argument("SplitMix64::Below: empty range");
        return static_cast<uint32_t>(Next() % bound);
    }

    // A number in low..high, both included.
    int Between(int low, int high) { return low + static_cast<int>(Below(static_cast<uint32_t>(high - low + 1))); }

    // A number in [0, 1) built from the top 53 bits.
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

    bool Chance(double probability) { return Unit() < probability; }

    template <class T>
    const T& Pick(const std::vector<T>& items) {
        return items.at(Below(static_cast<uint32_t>(items.size())));
    }

private:
    uint64_t mState;
};

}  // namespace norvanta::samplegen
