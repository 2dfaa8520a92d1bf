#include "data/trigram_index.h"

#include "data/name_table.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <stdexcept>

namespace norvanta::data {

namespace {

// The piece that starts at text[at], inside the text: its three bytes big-endian, bytes past the end 0.
std::uint32_t KeyAt(std::string_view text, std::size_t at) {
    const auto byte = [text](std::size_t i) -> std::uint32_t {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
    };
    return byte(at) << 16 | byte(at + 1) << 8 | byte(at + 2);
}

// The keys of the pieces that start with a word of one or two bytes: as every byte of a text starts a piece, a text
// holds the word exactly when it holds one of them.
std::uint32_t ShortWordFirstKey(std::string_view word) { return KeyAt(word, 0); }
std::uint32_t ShortWordLastKey(std::string_view word) { return KeyAt(word, 0) | (word.size() == 1 ? 0xFFFFu : 0xFFu); }

// The bytes a gap takes: seven bits each.
std::uint64_t GapBytes(std::uint32_t gap) {
    std::uint64_t bytes = 1;
    for (; gap >= 0x80; gap >>= 7) ++bytes;
    return bytes;
}

// The number of each piece met, by its key: a hash table with open addressing, which needs no allocation a piece.
class PieceNumbers {
public:
    PieceNumbers() : mSlots(SlotsFor(1 << 14), kEmpty) {}

    std::uint32_t NumberOf(std::uint32_t key) {
        std::size_t slot = SlotOf(key);
        if (mSlots[slot] == kEmpty) {
            mSlots[slot] = std::uint64_t{key} << 32 | mKeys.size();
            mKeys.push_back(key);
            if (mKeys.size() * 2 > mSlots.size()) Grow();
            return static_cast<std::uint32_t>(mKeys.size() - 1);
        }
        return static_cast<std::uint32_t>(mSlots[slot]);
    }
    // The keys, by number.
    const std::vector<std::uint32_t>& Keys() const { return mKeys; }

private:
    static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};

    std::size_t SlotOf(std::uint32_t key) const {
        const std::size_t mask = mSlots.size() - 1;
        for (std::size_t slot = (key * 0x9E3779B1u) & mask;; slot = (slot + 1) & mask)
            if (mSlots[slot] == kEmpty || mSlots[slot] >> 32 == key) return slot;
    }
    void Grow() {
        mSlots.assign(mSlots.size() * 2, kEmpty);
        for (std::size_t number = 0; number < mKeys.size(); ++number)
            mSlots[SlotOf(mKeys[number])] = std::uint64_t{mKeys[number]} << 32 | number;
    }

    std::vector<std::uint64_t> mSlots;  // key << 32 | number; kEmpty for an empty slot
    std::vector<std::uint32_t> mKeys;
};

}  // namespace

// Two walks over the texts: the first numbers the pieces and sizes their lists, the second writes the lists into
// their places in one block, so that making the index takes little more memory than the index itself.
TrigramIndex::TrigramIndex(std::size_t count, const std::function<std::string_view(std::uint32_t)>& textOf) {
    PieceNumbers numbers;
    std::vector<std::uint32_t> counts;  // by piece number
    std::vector<std::uint32_t> last;    // the text that each piece met last
    std::vector<std::uint64_t> sizes;   // the bytes of each piece's list
    // Calls gap(number, gap) for each piece of each text, a text holding a piece twice once, with the gap since the
    // last text that held it (for the first, the text's own number).
    const auto eachGap = [&](auto&& gap) {
        std::fill(last.begin(), last.end(), 0);
        std::vector<bool> met(counts.size());
        for (std::uint32_t text = 0; text < count; ++text) {
            const std::string_view bytes = textOf(text);
            for (std::size_t at = 0; at < bytes.size(); ++at) {
                const std::uint32_t number = numbers.NumberOf(KeyAt(bytes, at));
                if (number == met.size()) {
                    met.push_back(false);
                    last.push_back(0);
                }
                if (met[number] && last[number] == text) continue;
                gap(number, met[number] ? text - last[number] - 1 : text);
                met[number] = true;
                last[number] = text;
            }
        }
    };
    eachGap([&](std::uint32_t number, std::uint32_t gap) {
        if (number == counts.size()) {
            counts.push_back(0);
            sizes.push_back(0);
        }
        ++counts[number];
        sizes[number] += GapBytes(gap);
    });

    std::vector<std::uint32_t> byKey(counts.size());
    std::iota(byKey.begin(), byKey.end(), 0u);
    std::sort(byKey.begin(), byKey.end(),
              [&numbers](std::uint32_t a, std::uint32_t b) { return numbers.Keys()[a] < numbers.Keys()[b]; });
    std::vector<std::uint64_t> next(counts.size());  // where each piece's list goes on, by number
    std::uint64_t total = 0;
    for (std::uint32_t number : byKey) {
        if (total + sizes[number] > std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("the trigram lists take more than 4 GB");
        mKeys.push_back(numbers.Keys()[number]);
        mCounts.push_back(counts[number]);
        mStarts.push_back(static_cast<std::uint32_t>(total));
        next[number] = total;
        total += sizes[number];
    }
    mStarts.push_back(static_cast<std::uint32_t>(total));
    mBytes.resize(total);
    eachGap([&](std::uint32_t number, std::uint32_t gap) {
        for (; gap >= 0x80; gap >>= 7) mBytes[next[number]++] = static_cast<std::uint8_t>(gap | 0x80);
        mBytes[next[number]++] = static_cast<std::uint8_t>(gap);
    });
}

std::size_t TrigramIndex::ListOf(std::uint32_t key) const {
    const auto found = std::lower_bound(mKeys.begin(), mKeys.end(), key);
    return found != mKeys.end() && *found == key ? static_cast<std::size_t>(found - mKeys.begin()) : mKeys.size();
}

std::vector<std::uint32_t> TrigramIndex::Decode(std::size_t list) const {
    std::vector<std::uint32_t> texts;
    texts.reserve(mCounts[list]);
    std::uint32_t text = 0;
    for (std::uint32_t at = mStarts[list]; at < mStarts[list + 1];) {
        std::uint32_t gap = 0;
        for (int shift = 0;; shift += 7) {
            const std::uint8_t byte = mBytes[at++];
            gap |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0) break;
        }
        text = texts.empty() ? gap : text + gap + 1;
        texts.push_back(text);
    }
    return texts;
}

std::pair<std::size_t, std::size_t> TrigramIndex::ListsFrom(std::uint32_t first, std::uint32_t last) const {
    return {static_cast<std::size_t>(std::lower_bound(mKeys.begin(), mKeys.end(), first) - mKeys.begin()),
            static_cast<std::size_t>(std::upper_bound(mKeys.begin(), mKeys.end(), last) - mKeys.begin())};
}

std::size_t TrigramIndex::Estimate(std::string_view word) const {
    if (word.size() <= 2) {
        const auto [first, end] = ListsFrom(ShortWordFirstKey(word), ShortWordLastKey(word));
        std::size_t sum = 0;
        for (std::size_t list = first; list < end; ++list) sum += mCounts[list];
        return sum;
    }
    std::size_t least = std::numeric_limits<std::size_t>::max();
    for (std::size_t at = 0; at + 2 < word.size(); ++at) {
        const std::size_t list = ListOf(KeyAt(word, at));
        least = std::min<std::size_t>(least, list < mKeys.size() ? mCounts[list] : 0);
    }
    return least;
}

// One or two bytes: the union of the lists of every piece that starts with them. Three: the piece's list. More: the
// rarest piece's list, kept to the texts that the next rarest pieces' lists hold too.
std::vector<std::uint32_t> TrigramIndex::Candidates(std::string_view word) const {
    if (word.size() <= 2) {
        const auto [first, end] = ListsFrom(ShortWordFirstKey(word), ShortWordLastKey(word));
        std::vector<std::uint32_t> texts;
        for (std::size_t list = first; list < end; ++list) {
            const std::vector<std::uint32_t> more = Decode(list);
            texts.insert(texts.end(), more.begin(), more.end());
        }
        std::sort(texts.begin(), texts.end());
        texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
        return texts;
    }
    std::vector<std::size_t> lists;
    for (std::size_t at = 0; at + 2 < word.size(); ++at) {
        const std::size_t list = ListOf(KeyAt(word, at));
        if (list == mKeys.size()) return {};
        lists.push_back(list);
    }
    std::sort(lists.begin(), lists.end(),
              [this](std::size_t a, std::size_t b) { return std::pair(mCounts[a], a) < std::pair(mCounts[b], b); });
    lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
    std::vector<std::uint32_t> texts = Decode(lists.front());
    for (std::size_t next = 1; next < std::min<std::size_t>(lists.size(), 3); ++next) {
        const std::vector<std::uint32_t> also = Decode(lists[next]);
        std::vector<std::uint32_t> both;
        std::set_intersection(texts.begin(), texts.end(), also.begin(), also.end(), std::back_inserter(both));
        texts = std::move(both);
    }
    return texts;
}

}  // namespace norvanta::data
