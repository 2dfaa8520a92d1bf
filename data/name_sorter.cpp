#include "data/name_sorter.h"

#include "data/sorting.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <future>
#include <latch>
#include <numeric>
#include <span>
#include <system_error>
#include <utility>

namespace norvanta::data {

namespace {

using Key = NameSorter::Key;

// Sorts keys, whose texts are distinct and share their first `shared` bytes, by their texts: by the heads of what
// follows those bytes, then each run of equal heads by what follows them in turn. Past a few heads' worth of shared
// bytes, which place names seldom reach, texts are compared whole.
void SortFrom(std::span<Key> keys, std::size_t shared, const NameList& texts) {
    if (shared >= 64) {
        std::sort(keys.begin(), keys.end(),
                  [&texts](const Key& a, const Key& b) { return texts[a.number] < texts[b.number]; });
        return;
    }
    for (Key& k : keys) {
        const std::string_view text = texts[k.number];
        k.head = HeadOf(text.substr(std::min(shared, text.size())));
    }
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.head < b.head; });
    for (auto run = keys.begin(); run != keys.end();) {
        const auto end = std::find_if(run, keys.end(), [&run](const Key& k) { return k.head != run->head; });
        if (end - run > 1) SortFrom({run, end}, shared + 8, texts);
        run = end;
    }
}

// keys, whose heads share their first byte, in ascending order of their heads, with room (as large) to spare;
// returns the one of the two that holds them sorted. A radix sort orders the heads a byte at a time, the last byte
// first, keeping the order of the pass before among equal bytes.
std::span<Key> SortByHeads(std::span<Key> keys, std::span<Key> room) {
    constexpr std::size_t kPasses = 7;
    std::array<std::array<std::uint32_t, 256>, kPasses> counts{};
    for (const Key& k : keys)
        for (std::size_t pass = 0; pass < kPasses; ++pass) ++counts[pass][k.head >> (8 * pass) & 0xFF];
    for (std::size_t pass = 0; pass < kPasses; ++pass) {
        std::array<std::uint32_t, 256>& count = counts[pass];
        // A byte that all heads share orders nothing.
        if (std::find(count.begin(), count.end(), keys.size()) != count.end()) continue;
        std::uint32_t start = 0;
        for (std::uint32_t& bucket : count) start += std::exchange(bucket, start);
        for (const Key& k : keys) room[count[k.head >> (8 * pass) & 0xFF]++] = k;
        std::swap(keys, room);
    }
    return keys;
}

// Sorts keys, whose texts are distinct and share their first byte, by their texts: by their heads, then each run of
// equal heads by the next four bytes, then runs that share twelve bytes by SortFrom. Many keys go to a radix sort
// of their heads (SortByHeads), with room to spare; few are compared.
void SortBucket(std::span<Key> keys, std::vector<Key>& room, const NameList& texts) {
    constexpr std::size_t kCompared = 256;
    if (keys.size() <= kCompared) {
        std::sort(keys.begin(), keys.end(),
                  [](const Key& a, const Key& b) { return a.head != b.head ? a.head < b.head : a.next < b.next; });
    } else {
        room.resize(keys.size());
        const std::span<Key> sorted = SortByHeads(keys, room);
        if (sorted.data() != keys.data()) std::copy(sorted.begin(), sorted.end(), keys.begin());
        for (auto run = keys.begin(); run != keys.end();) {
            const auto end = std::find_if(run, keys.end(), [&run](const Key& k) { return k.head != run->head; });
            if (end - run > 1) std::sort(run, end, [](const Key& a, const Key& b) { return a.next < b.next; });
            run = end;
        }
    }
    for (auto run = keys.begin(); run != keys.end();) {
        const auto end =
            std::find_if(run, keys.end(), [&run](const Key& k) { return k.head != run->head || k.next != run->next; });
        if (end - run > 1) SortFrom({run, end}, 12, texts);
        run = end;
    }
}

// From this many texts on, the buckets are sorted on two threads at once, each taking the largest bucket left when
// it is free, and the rows renumbered in two halves; on one when the system cannot start a second. Below, the sort
// takes about a millisecond, no more than starting a thread.
constexpr std::size_t kTextsForTwoThreads = 1 << 15;

// How many texts ahead the copy of a bucket's texts in their order asks for them (__builtin_prefetch): they lie
// scattered, and the reads of several then wait for the memory at once. Where each text lies is asked for twice as
// far ahead, so that asking for the text waits for nothing: at a million places the model's last step then takes 158
// ms of processor time instead of 166 (medians of 20 in turn, loaded machine).
constexpr std::size_t kAhead = 16;

}  // namespace

NameSorter::NameSorter() {
    mBuckets.reserve(256);
    for (int bucket = 0; bucket < 256; ++bucket) mBuckets.emplace_back(mArena.get());
}

void NameSorter::Add(std::string_view text, std::uint32_t number) {
    const std::uint64_t head = HeadOf(text);
    const auto next = static_cast<std::uint32_t>(HeadOf(text.substr(std::min<std::size_t>(8, text.size()))) >> 32);
    mBuckets[head >> 56].push_back({head, next, number});
    mBucketBytes[head >> 56] += text.size();
}

void NameSorter::Reserve(std::size_t texts) {
    std::size_t filed = 0;
    for (const std::pmr::vector<Key>& bucket : mBuckets) filed += bucket.size();
    if (filed == 0 || texts <= filed) return;
    const std::size_t scale = texts / filed + 1;
    mArena->Reserve(filed * scale * sizeof(Key));
    for (std::pmr::vector<Key>& bucket : mBuckets) bucket.reserve(bucket.size() * scale);
}

// Each bucket's texts are copied into the order as soon as it is sorted, by the thread that sorted it, while its keys
// are at hand: each bucket's texts and bytes begin where those of the buckets before it end. Once both threads are
// done, each renumbers half of the rows. At a million places the model's last step (PlacesBuilder::Build) then takes
// 190 ms instead of 237, 148 ms of processor time instead of 188, with the sort first, then the texts copied and the
// rows renumbered in two halves on a thread started for them, the second half of the texts appended to the first at
// the end (medians of 12 in turn, loaded machine).
SortedNames NameSorter::Sort(const NameList& texts, std::span<std::array<std::uint32_t, 4>> rows) && {
    const std::size_t n = texts.Size();
    SortedNames sorted{NameList::OfSize(n, texts.Bytes()), {}};
    sorted.numberOf.resize(n);
    std::array<std::uint32_t, 257> starts{};    // where each bucket's texts begin in the order
    std::array<std::size_t, 257> byteStarts{};  // and where their bytes begin
    for (std::size_t bucket = 0; bucket < mBuckets.size(); ++bucket) {
        starts[bucket + 1] = starts[bucket] + static_cast<std::uint32_t>(mBuckets[bucket].size());
        byteStarts[bucket + 1] = byteStarts[bucket] + mBucketBytes[bucket];
    }
    // A bucket's time follows its texts' count only roughly: the buckets, largest first, go to whichever thread is
    // free, so that both finish at about the same time. At a million places the window is then shown after 477-501 ms
    // instead of 492-517 with the buckets split in two by their texts' count, the lower first bytes on this thread
    // and the higher on the other, whose sorts ended 11-42 ms apart (medians of 15 and 21 launches in turn, release
    // build, loaded machine).
    std::array<std::uint8_t, 256> largestFirst{};
    std::iota(largestFirst.begin(), largestFirst.end(), 0);
    std::stable_sort(largestFirst.begin(), largestFirst.end(),
                     [this](std::uint8_t a, std::uint8_t b) { return mBuckets[a].size() > mBuckets[b].size(); });
    std::size_t parts = n >= kTextsForTwoThreads ? 2 : 1;
    std::latch ordered(static_cast<std::ptrdiff_t>(parts));
    std::atomic<std::size_t> taken = 0;
    std::array<std::exception_ptr, 2> failures;
    const auto sort = [&](std::size_t part) {
        try {
            std::vector<Key> room;
            for (std::size_t next = taken++; next < largestFirst.size(); next = taken++) {
                const std::size_t bucket = largestFirst[next];
                std::pmr::vector<Key> keys = std::move(mBuckets[bucket]);
                SortBucket(keys, room, texts);
                std::uint32_t place = starts[bucket];
                std::size_t at = byteStarts[bucket];
                for (std::size_t k = 0; k < keys.size(); ++k) {
                    if (k + 2 * kAhead < keys.size()) texts.Expect(keys[k + 2 * kAhead].number);
                    if (k + kAhead < keys.size()) __builtin_prefetch(texts[keys[k + kAhead].number].data());
                    at = sorted.texts.Write(place, at, texts[keys[k].number]);
                    sorted.numberOf[keys[k].number] = place++;
                }
            }
        } catch (...) {
            failures[part] = std::current_exception();
        }
        // The rows wait for every text's place.
        ordered.arrive_and_wait();
        if (failures[0] || failures[1]) return;
        for (std::size_t row = rows.size() * part / parts; row < rows.size() * (part + 1) / parts; ++row)
            for (std::uint32_t& number : rows[row]) number = sorted.numberOf[number];
    };
    std::future<void> other;
    if (parts == 2) {
        try {
            other = std::async(std::launch::async, sort, 1);
        } catch (const std::system_error& error) {
            // A second thread the system has no room for (under a bound on memory): this one does it all.
            if (error.code() != std::errc::resource_unavailable_try_again) throw;
            parts = 1;
            ordered.count_down();
        }
    }
    sort(0);
    if (other.valid()) other.get();
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
    mBucketBytes = {};
    return sorted;
}

}  // namespace norvanta::data
