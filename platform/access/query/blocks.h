// Room for bytes kept as long as the object lives, in blocks that never move: a store that grew by moving would copy
// what it holds at each step, and take twice its room for a while (sorted_rows.h and distinct_rows.h say what it
// wins).
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace norvanta::access::query {

class Blocks {
public:
    // Room for size more bytes, at the end of the last block or in a new one: blocks of 1 MiB, each a mapping of its
    // own that is written once, or of size where it is more.
    char* Room(std::size_t size) {
        constexpr std::size_t kBlockBytes = 1 << 20;
        if (mBlocks.empty() || mBlockSize - mBlockUsed < size) {
            mBlockSize = std::max(kBlockBytes, size);
            mBlocks.push_back(std::make_unique_for_overwrite<char[]>(mBlockSize));
            mBlockUsed = 0;
            mHeld += mBlockSize;
        }
        char* at = mBlocks.back().get() + mBlockUsed;
        mBlockUsed += size;
        return at;
    }

    // The blocks' bytes.
    std::size_t Bytes() const { return mHeld; }

private:
    std::vector<std::unique_ptr<char[]>> mBlocks;
    std::size_t mBlockSize = 0;
    std::size_t mBlockUsed = 0;
    std::size_t mHeld = 0;
};

}  // namespace norvanta::access::query
