// Distinct texts, each kept once and found by its text: a NameList, numbered in the order first added, and a hash
// table of their numbers with open addressing, so that finding or adding a text allocates nothing but its bytes.
#pragma once

#include "data/huge_page_allocator.h"
#include "data/name_list.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace norvanta::data {

// The slots of a hash table with open addressing for about `entries` entries: a power of two, with at most half of
// them taken, so that a search meets an empty slot soon.
std::size_t SlotsFor(std::size_t entries);

class NameTable {
public:
    // Room for about expected texts before the table grows.
    explicit NameTable(std::size_t expected = 0);

    // The number of text, which is copied in under the next number when the table does not hold it yet.
    std::uint32_t Add(std::string_view text) { return Add(text, HashOf(text)); }
    // As Add(text), hash being HashOf(text).
    std::uint32_t Add(std::string_view text, std::uint32_t hash);
    // The hash by which the table finds text.
    static std::uint32_t HashOf(std::string_view text);
    // Asks the memory for where a text of hash would be found, ahead of its Add: look-ups asked for a few at a time
    // wait for the memory together rather than one after the other.
    void Expect(std::uint32_t hash) const { __builtin_prefetch(&mSlots[hash & (mSlots.size() - 1)]); }
    // The number of text; nothing when the table does not hold it.
    std::optional<std::uint32_t> Find(std::string_view text) const;

    // Room for about texts texts of bytes in all: the table then grows at most once before it holds them (it takes
    // as many slots as for an eighth fewer, so that a guess a little too large costs no more memory than the texts
    // would), and the list of texts not before it holds a quarter more (room it does not use takes no memory).
    void Reserve(std::size_t texts, std::size_t bytes);

    std::size_t Size() const { return mTexts.Size(); }
    // The bytes of all the texts.
    std::size_t Bytes() const { return mTexts.Bytes(); }
    // The text of number, which must be below Size().
    std::string_view Text(std::uint32_t number) const { return mTexts[number]; }
    // The texts, moved out, in the order they were added; the table is left empty.
    NameList TakeTexts();

private:
    // A slot holds a text's number plus one (0 for an empty slot) and its hash, which places it in the table, also
    // when the table grows, and settles most comparisons without reading the text.
    struct Slot {
        std::uint32_t numberPlusOne = 0;
        std::uint32_t hash = 0;
    };

    // The slot that holds text's number, or the empty slot where it would go.
    std::size_t SlotOf(std::string_view text, std::uint32_t hash) const;
    // Places the texts anew in slots slots, at least as many as the table has.
    void Grow(std::size_t slots);

    NameList mTexts;
    // In huge pages when large: the slots of the world's 156,000 names take 2 page faults instead of 1,024, and
    // its start-up 9,082 instead of 10,105 (medians of 15 launches, perf stat).
    std::vector<Slot, HugePageAllocator<Slot>> mSlots;
};

}  // namespace norvanta::data
