// Distinct texts, each kept once and found by its text: a hash table of the texts' positions, with open
// addressing, so that finding or adding a text allocates nothing but the text itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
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

    // The position of text, which is copied in, at the next position, when the table does not hold it yet.
    std::size_t Add(std::string_view text);
    // The position of text; nothing when the table does not hold it.
    std::optional<std::size_t> Find(std::string_view text) const;

    // The texts in the order they were added.
    const std::vector<std::string>& Texts() const { return mTexts; }
    // The same texts, moved out; the table is left empty.
    std::vector<std::string> TakeTexts();

private:
    // The slot that holds text's position, or the empty slot where it would go.
    std::size_t SlotOf(std::string_view text, std::size_t hash) const;
    void Grow();

    std::vector<std::string> mTexts;
    std::vector<std::size_t> mHashes;   // of each text, so that growing hashes nothing again
    std::vector<std::uint32_t> mSlots;  // a text's position plus one; 0 for an empty slot
};

}  // namespace norvanta::data
