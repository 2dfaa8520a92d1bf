// Memory carved from reserved blocks while they have room, and from the heap otherwise.
#include "data/huge_page_arena.h"

#include "data/huge_page_allocator.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <numeric>
#include <vector>

namespace norvanta::data {
namespace {

TEST(HugePageArena, CarvesFromTheLastBlockWhileItHasRoom) {
    HugePageArena arena;
    void* before = arena.allocate(100, 8);  // no block yet: from the heap
    arena.Reserve(4096);
    auto* first = static_cast<std::byte*>(arena.allocate(1000, 8));
    auto* second = static_cast<std::byte*>(arena.allocate(1000, 8));
    EXPECT_EQ(second, first + 1000);
    auto* aligned = static_cast<std::byte*>(arena.allocate(64, 64));  // after 2,000 bytes, at the next 64
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(aligned) % 64, 0u);
    EXPECT_GE(aligned, second + 1000);
    EXPECT_LT(aligned, second + 1000 + 64);
    void* past = arena.allocate(3000, 8);  // more than is left: from the heap
    const auto pastAt = reinterpret_cast<std::uintptr_t>(past);
    const auto blockAt = reinterpret_cast<std::uintptr_t>(first);
    EXPECT_TRUE(pastAt + 3000 <= blockAt || pastAt >= blockAt + 4096);
    // A new block takes the carving over; the old one keeps what was carved from it.
    arena.Reserve(kHugePageBytes);
    auto* inNew = static_cast<std::byte*>(arena.allocate(16, 8));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(inNew) % kHugePageBytes, 0u);
    for (void* carved : {static_cast<void*>(first), static_cast<void*>(second), static_cast<void*>(aligned)})
        arena.deallocate(carved, 1000, 8);
    arena.deallocate(inNew, 16, 8);
    arena.deallocate(past, 3000, 8);  // given back to the heap, as the heap's
    arena.deallocate(before, 100, 8);
}

TEST(HugePageArena, HoldsArraysThatGrowBeforeThroughAndPastTheirBlock) {
    HugePageArena arena;
    std::vector<std::pmr::vector<std::uint64_t>> arrays;
    for (int each = 0; each < 3; ++each) arrays.emplace_back(&arena);
    const auto fill = [&arrays](std::uint64_t count) {
        for (std::pmr::vector<std::uint64_t>& array : arrays)
            while (array.size() < count) array.push_back(array.size());
    };
    fill(100);
    arena.Reserve(3 * 1000 * sizeof(std::uint64_t));
    for (std::pmr::vector<std::uint64_t>& array : arrays) array.reserve(1000);
    fill(1000);
    fill(kHugePageBytes / sizeof(std::uint64_t));
    for (const std::pmr::vector<std::uint64_t>& array : arrays)
        EXPECT_EQ(std::accumulate(array.begin(), array.end(), std::uint64_t{0}), array.size() * (array.size() - 1) / 2);
}

}  // namespace
}  // namespace norvanta::data
