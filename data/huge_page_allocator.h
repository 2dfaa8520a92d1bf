// An allocator for large arrays that are filled at once, such as a hash table's slots: a block of half a MiB or more
// is rounded up to whole 2 MiB, aligned to 2 MiB, and the kernel is asked to back it with huge pages (madvise
// MADV_HUGEPAGE), so that filling it takes a page fault for each 2 MiB rather than for each 4 KiB. Where the system
// gives no huge pages on request, the block is an ordinary one. Smaller blocks come from operator new.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace norvanta::data {

// The size of a huge page on the systems the program runs on (x86-64, and ARM64 with 4 KiB pages).
inline constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

// From this size up a block lies in huge pages, though one below 2 MiB then takes 2 MiB of memory: with the lists of
// its names (0.6 to 1.8 MB each) in huge pages, the world's start-up takes 5,267 page faults instead of 6,423 (medians
// of 21 launches in turn, perf stat) and 1.9 MB more once its window is shown (BM_Startup/offscreen/world_map).
inline constexpr std::size_t kHugePagesFrom = kHugePageBytes / 4;

// A block of bytes bytes, which HugePageFree frees; aligned to kHugePageBytes and advised to use huge pages from
// kHugePagesFrom up. Throws std::bad_alloc when the memory runs out.
void* HugePageAllocate(std::size_t bytes);
void HugePageFree(void* block, std::size_t bytes) noexcept;

template <typename T>
struct HugePageAllocator {
    using value_type = T;

    HugePageAllocator() = default;
    template <typename U>
    HugePageAllocator(const HugePageAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(HugePageAllocate(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t count) noexcept { HugePageFree(block, count * sizeof(T)); }
    // New elements are default-initialized where a vector would value-initialize them (resize, a vector of a size):
    // numbers are left as they are, for the array is written whole next; a type whose default constructor sets its
    // fields still gets them set. The world's sort, after its last row, makes the list it writes its 156,000 names into
    // in 803 instructions instead of 2.1 M, and its kept map is read in 6.3 M instead of 8.3 M (callgrind).
    template <typename U>
    void construct(U* element) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(element)) U;
    }
    template <typename U, typename... Arguments>
    void construct(U* element, Arguments&&... arguments) {
        ::new (static_cast<void*>(element)) U(std::forward<Arguments>(arguments)...);
    }

    template <typename U>
    bool operator==(const HugePageAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace norvanta::data
