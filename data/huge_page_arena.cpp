/*
 * Carves allocations from the newest reserved block while it has room, otherwise uses aligned
 * operator new, and on deallocation tells the two kinds apart by address.
 */
#include "data/huge_page_arena.h"

#include "data/huge_page_allocator.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace norvanta::data {

HugePageArena::~HugePageArena() {
    for (const Block& block : mBlocks) HugePageFree(block.start, block.bytes);
}

void HugePageArena::Reserve(std::size_t bytes) {
    // Reserving first means no failure can come after HugePageAllocate succeeds, so the new block
    // cannot be lost.
    mBlocks.reserve(mBlocks.size() + 1);
    mBlocks.push_back({static_cast<std::byte*>(HugePageAllocate(bytes)), bytes});
    mUsed = 0;
}

void* HugePageArena::do_allocate(std::size_t bytes, std::size_t alignment) {
    if (!mBlocks.empty()) {
        const Block& last = mBlocks.back();
        const auto free = reinterpret_cast<std::uintptr_t>(last.start) + mUsed;
        // Padding comes from the real address: with the free byte at an address ending in 0x4 and
        // an alignment of 16, start moves forward 12.
        const std::size_t start = mUsed + ((alignment - free % alignment) % alignment);
        // Checking start against the block size first keeps the subtraction from wrapping.
        if (start <= last.bytes && bytes <= last.bytes - start) {
            mUsed = start + bytes;
            return last.start + start;
        }
    }
    return ::operator new(bytes, std::align_val_t(alignment));
}

// The unsized delete: the sized one with an alignment is not declared by every compiler the program is built with
// (clang without -fsized-deallocation).
void HugePageArena::do_deallocate(void* allocation, std::size_t, std::size_t alignment) {
    const auto at = reinterpret_cast<std::uintptr_t>(allocation);
    const bool carved = std::any_of(mBlocks.begin(), mBlocks.end(), [at](const Block& block) {
        // An address below start wraps to a huge unsigned difference, so this one comparison
        // checks both ends of the block.
        return at - reinterpret_cast<std::uintptr_t>(block.start) < block.bytes;
    });
    if (!carved) ::operator delete(allocation, std::align_val_t(alignment));
}

}  // namespace norvanta::data
