// The three-byte pieces of many texts, each with the texts that hold it, so that the texts holding a word are found
// from the pieces' lists instead of by looking at every text. A text's end counts as bytes 0 after it, so that
// every byte of a text starts a piece and words of one and two bytes have pieces too. Texts are known by their
// numbers, 0 up; a list holds them ascending, as the gaps between them in groups of seven bits, which costs a byte
// or two a text.
//
// What it wins, in the search at 1,000,000 places (norvanta-bench BM_SearchLetters/places_1000000, one run): the
// slowest letter took 292 ms of CPU ("q", which few names hold) when each word was looked for name by name behind a
// 64-bit filter of byte pairs, and takes 2.9 ms with the index; the whole search keeps 50 MB either way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace norvanta::data {

class TrigramIndex {
public:
    TrigramIndex() = default;
    // The pieces of count texts, textOf(0) to textOf(count - 1). A text must not hold a byte 0.
    TrigramIndex(std::size_t count, const std::function<std::string_view(std::uint32_t)>& textOf);

    // From above, how many texts hold word (not empty): as many as the rarest of its pieces has, or, for one or two
    // bytes, all the pieces that start with it together. 0 when no text can hold it.
    std::size_t Estimate(std::string_view word) const;
    // The texts that may hold word (not empty), ascending: for three bytes or fewer exactly those that hold it; for
    // more, every one that holds it and some that hold its pieces apart.
    std::vector<std::uint32_t> Candidates(std::string_view word) const;

private:
    // The list of the piece key, or none (its position past the keys) when no text holds it.
    std::size_t ListOf(std::uint32_t key) const;
    // The lists of the pieces whose keys go from first to last.
    std::pair<std::size_t, std::size_t> ListsFrom(std::uint32_t first, std::uint32_t last) const;
    std::vector<std::uint32_t> Decode(std::size_t list) const;

    std::vector<std::uint32_t> mKeys;    // every piece held, ascending, as its three bytes big-endian
    std::vector<std::uint32_t> mCounts;  // how many texts each piece's list holds
    std::vector<std::uint32_t> mStarts;  // where each list starts in mBytes; one more for the end
    std::vector<std::uint8_t> mBytes;
};

}  // namespace norvanta::data
