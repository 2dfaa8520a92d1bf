// Memory for many arrays that grow side by side and go together, such as a sorter's buckets: while a block made for
// what they are expected to take has room, each allocation is carved from it, in huge pages when large
// (huge_page_allocator.h), so that filling them takes a page fault for each 2 MiB rather than for each 4 KiB;
// otherwise it comes from operator new. What is carved is given back only when the arena goes.
#pragma once

#include <cstddef>
#include <memory_resource>
#include <vector>

namespace norvanta::data {

class HugePageArena final : public std::pmr::memory_resource {
public:
    HugePageArena() = default;
    HugePageArena(const HugePageArena&) = delete;
    HugePageArena& operator=(const HugePageArena&) = delete;
    ~HugePageArena() override;

    // Carves the allocations from now on from a new block of bytes bytes, as long as it has room: the blocks before it
    // keep what was carved from them. Throws std::bad_alloc when the memory runs out.
    void Reserve(std::size_t bytes);

private:
    struct Block {
        std::byte* start;
        std::size_t bytes;
    };

    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    // Deallocating may happen on several threads at once: it reads the blocks and changes nothing of the arena.
    void do_deallocate(void* allocation, std::size_t bytes, std::size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

    std::vector<Block> mBlocks;
    std::size_t mUsed = 0;  // of the last block
};

}  // namespace norvanta::data
