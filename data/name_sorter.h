// Distinct texts put in ascending order by code unit, filed as they are met: each text's first twelve bytes are
// kept, as a head (HeadOf) and the four bytes after it, in a bucket of its first byte, so that the filing runs beside
// the reading of the rows, and the sort at the end reads a text only where the first twelve bytes of two agree.
#pragma once

#include "data/huge_page_allocator.h"
#include "data/huge_page_arena.h"
#include "data/name_list.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <span>
#include <string_view>
#include <vector>

namespace norvanta::data {

// Texts in ascending order by code unit, and the place among them of each number's text.
struct SortedNames {
    NameList texts;
    std::vector<std::uint32_t, HugePageAllocator<std::uint32_t>> numberOf;
};

class NameSorter {
public:
    NameSorter();

    // Files text, numbered number: each number from 0 up once, in any order, with distinct texts.
    void Add(std::string_view text, std::uint32_t number);

    // Room for about texts texts in all, spread over the buckets as those filed so far are.
    void Reserve(std::size_t texts);

    // texts, which must hold each text filed under its number and no other, in ascending order; and in rows, whose
    // numbers are numbers of texts, each number replaced by its text's place in that order. The sorter is left empty.
    SortedNames Sort(const NameList& texts, std::span<std::array<std::uint32_t, 4>> rows) &&;

    // A text's key: its first twelve bytes, then its number. Sixteen bytes, not the 24 that the next eight would
    // take: at a million places the building thread then takes 387 ms of processor time instead of 414 (medians of 5
    // launches, perf, release build).
    struct Key {
        std::uint64_t head;  // of the text, or of what follows the bytes that a run of texts shares
        std::uint32_t next;  // the four bytes after the first eight, the first of them the most significant
        std::uint32_t number;
    };

private:
    // Once Reserve is told how many texts to expect, the buckets' keys lie in one block in huge pages: the world's
    // start-up takes 6,312 page faults instead of 6,860, 47 instead of 550 of them filing its 156,000 names (medians of
    // 41 launches in turn, perf stat; one launch, perf record).
    std::unique_ptr<HugePageArena> mArena = std::make_unique<HugePageArena>();
    std::vector<std::pmr::vector<Key>> mBuckets;  // 256 of them, by the text's first byte
    std::array<std::size_t, 256> mBucketBytes{};  // the bytes of each bucket's texts
};

}  // namespace norvanta::data
