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
    // Adds first to end - 1; nothing when end is not past first.
    void AddRange(std::uint32_t first, std::uint32_t end) {
        for (; first < end && first % 64 != 0; ++first) Add(first);
        for (; first + 64 <= end; first += 64) mBits[first / 64] = ~std::uint64_t{0};
        for (; first < end; ++first) Add(first);
    }
    bool Has(std::uint32_t rank) const { return (mBits[rank / 64] >> (rank % 64) & 1) != 0; }
    // Adds every number of other, which has the same bound.
    void Join(const RankSet& other) {
        for (std::size_t word = 0; word < mBits.size(); ++word) mBits[word] |= other.mBits[word];
    }
    // Keeps, for every 64 numbers, how many of the set are below them, so that CountBelow answers at once. The set
    // must not change afterwards.
    void KeepCounts() {
        mCounts.resize(mBits.size());
        std::uint32_t below = 0;
        for (std::size_t word = 0; word < mBits.size(); ++word) {
            mCounts[word] = below;
            below += static_cast<std::uint32_t>(std::popcount(mBits[word]));
        }
    }
    // How many numbers of the set are below rank; KeepCounts must have been called.
    std::uint32_t CountBelow(std::uint32_t rank) const {
        const std::uint64_t below = (std::uint64_t{1} << (rank % 64)) - 1;
        return mCounts[rank / 64] + static_cast<std::uint32_t>(std::popcount(mBits[rank / 64] & below));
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
    std::vector<std::uint32_t> mCounts;  // by word of mBits, once kept
};

}  // namespace norvanta::data
