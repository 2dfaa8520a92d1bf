// A set of numbers below a bound given when it is made, a bit each: for the search's sets of names.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace norvanta::data {

class RankSet {
public:
    explicit RankSet(std::size_t bound = 0) : mBits((bound + 63) / 64) {}

    void Add(std::uint32_t rank) { mBits[rank / 64] |= std::uint64_t{1} << (rank % 64); }
    bool Has(std::uint32_t rank) const { return (mBits[rank / 64] >> (rank % 64) & 1) != 0; }
    // Adds every number of other, which has the same bound.
    void Join(const RankSet& other) {
        for (std::size_t word = 0; word < mBits.size(); ++word) mBits[word] |= other.mBits[word];
    }
    // Calls stop(rank) for each number of the set, ascending, until it returns true; returns whether one did.
    template <typename Stop>
    bool Until(Stop stop) const {
        for (std::size_t word = 0; word < mBits.size(); ++word)
            for (std::uint64_t bits = mBits[word]; bits != 0; bits &= bits - 1)
                if (stop(static_cast<std::uint32_t>(word * 64 + static_cast<std::size_t>(std::countr_zero(bits)))))
                    return true;
        return false;
    }

private:
    std::vector<std::uint64_t> mBits;
};

}  // namespace norvanta::data
