// Blocks for large arrays: aligned so that the kernel can back them with huge pages, and ordinary memory otherwise.
#include "data/huge_page_allocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <vector>

namespace norvanta::data {
namespace {

TEST(HugePageAllocator, GivesBlocksOfHugePagesFromTheirSizeUp) {
    for (const std::size_t bytes : {std::size_t{1}, std::size_t{4096}, kHugePagesFrom - 1, kHugePagesFrom,
                                    kHugePageBytes - 1, kHugePageBytes, kHugePageBytes + 1, 5 * kHugePageBytes / 2}) {
        auto* block = static_cast<unsigned char*>(HugePageAllocate(bytes));
        ASSERT_NE(block, nullptr) << bytes;
        if (bytes >= kHugePagesFrom) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % kHugePageBytes, 0u) << bytes;
        }
        std::memset(block, 0xA5, bytes);
        EXPECT_EQ(block[0], 0xA5);
        EXPECT_EQ(block[bytes - 1], 0xA5);
        HugePageFree(block, bytes);
    }
}

TEST(HugePageAllocator, HoldsAVectorThatGrowsPastAHugePage) {
    std::vector<std::uint64_t, HugePageAllocator<std::uint64_t>> numbers;
    for (std::uint64_t n = 0; n < kHugePageBytes / sizeof(std::uint64_t) * 3; ++n) numbers.push_back(n);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(numbers.data()) % kHugePageBytes, 0u);
    const auto copy = numbers;
    EXPECT_EQ(std::accumulate(copy.begin(), copy.end(), std::uint64_t{0}), numbers.size() * (numbers.size() - 1) / 2);
}

// Numbers are left for the caller to write, but a type's own default constructor runs, and a value given is copied.
TEST(HugePageAllocator, ConstructsWhatATypeSaysAndWhatIsGiven) {
    struct Slot {
        std::uint32_t taken = 7;
    };
    for (const std::size_t count : {std::size_t{3}, kHugePagesFrom / sizeof(Slot) + 1}) {
        std::vector<Slot, HugePageAllocator<Slot>> slots(count);
        EXPECT_TRUE(std::all_of(slots.begin(), slots.end(), [](const Slot& slot) { return slot.taken == 7; })) << count;
        std::vector<std::uint32_t, HugePageAllocator<std::uint32_t>> numbers;
        numbers.resize(count, 9);
        EXPECT_EQ(std::count(numbers.begin(), numbers.end(), 9u), static_cast<std::ptrdiff_t>(count)) << count;
    }
}

}  // namespace
}  // namespace norvanta::data
