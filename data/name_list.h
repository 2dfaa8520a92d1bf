// Texts kept one after the other in one block of bytes, each reached by its number (0, 1, ... in the order added):
// a text costs its bytes and four more, and no allocation of its own. Adding a text may move the block; nothing
// else does, moving the list included, so views of the texts of a complete list stay valid as long as it lives.
#pragma once

#include "data/huge_page_allocator.h"
#include "data/short_bytes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace norvanta::data {

class NameList {
public:
    NameList() = default;
    // Room for texts of about bytes in all before the block grows.
    explicit NameList(std::size_t bytes) { mBytes.reserve(bytes); }

    // Room for about texts texts of bytes in all before the list grows.
    void Reserve(std::size_t texts, std::size_t bytes) {
        mEnds.reserve(texts);
        mBytes.reserve(bytes);
    }
    // The bytes of all the texts.
    std::size_t Bytes() const { return mBytes.size(); }

    // Adds text under the next number and returns that number. Throws std::length_error past 4 GiB of texts in all,
    // which 32-bit positions cannot reach.
    std::uint32_t Add(std::string_view text);

    // A list of texts texts, bytes bytes in all, to be written by Write, each text once. Throws std::length_error past
    // 4 GiB of texts in all.
    static NameList OfSize(std::size_t texts, std::size_t bytes);
    // Writes text as the text of number, below Size(), starting at byte at: where the text before it ends (0 for the
    // first), so that at + text.size() is where the next one starts, and returns that. Texts of different numbers
    // may be written on different threads at once.
    std::size_t Write(std::size_t number, std::size_t at, std::string_view text) {
        // A few words rather than a call for most names: the world's 156,378 names are sorted in 41.2 M instructions
        // instead of 43.8 M (callgrind, both of the sort's threads).
        CopyBytes(mBytes.data() + at, text);
        at += text.size();
        mEnds[number] = static_cast<std::uint32_t>(at);
        return at;
    }

    std::size_t Size() const { return mEnds.size(); }
    // Asks the memory for where the text of number, below Size(), lies, ahead of reading it: reads of the texts in an
    // order of their own then wait for it together, not one after the other.
    void Expect(std::size_t number) const { __builtin_prefetch(&mEnds[number > 0 ? number - 1 : 0]); }
    // The text of number, which must be below Size().
    std::string_view operator[](std::size_t number) const { return Viewed()[number]; }

    // The texts of a complete list, read as through the list: valid as long as it lives, moved or not.
    class View {
    public:
        std::string_view operator[](std::size_t number) const {
            const std::uint32_t start = number == 0 ? 0 : mEnds[number - 1];
            return {mBytes + start, mEnds[number] - start};
        }

    private:
        friend class NameList;
        View(const char* bytes, const std::uint32_t* ends) : mBytes(bytes), mEnds(ends) {}
        const char* mBytes;
        const std::uint32_t* mEnds;
    };
    View Viewed() const { return {mBytes.data(), mEnds.data()}; }

private:
    // mBytes holds every text, one after the other; mEnds, where each text ends in mBytes (the next one begins there).
    // Both in huge pages when large: the world's start-up takes 7,016 page faults instead of 7,381 (medians of 9
    // launches in turn, perf stat).
    std::vector<char, HugePageAllocator<char>> mBytes;
    std::vector<std::uint32_t, HugePageAllocator<std::uint32_t>> mEnds;
};

}  // namespace norvanta::data
