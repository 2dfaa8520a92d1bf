#include "data/huge_page_allocator.h"

#include <sys/mman.h>

#include <cstdlib>

namespace norvanta::data {

void* HugePageAllocate(std::size_t bytes) {
    if (bytes < kHugePagesFrom) return ::operator new(bytes);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
    void* block = std::aligned_alloc(kHugePageBytes, rounded);
    if (block == nullptr) throw std::bad_alloc();
    // Only advice: a kernel without transparent huge pages, or set never to give them, refuses it or ignores it.
    madvise(block, rounded, MADV_HUGEPAGE);
    return block;
}

void HugePageFree(void* block, std::size_t bytes) noexcept {
    if (bytes < kHugePagesFrom)
        ::operator delete(block);
    else
        std::free(block);
}

}  // namespace norvanta::data
