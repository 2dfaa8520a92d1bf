#include "data/name_table.h"

#include "data/short_bytes.h"

// Compiled in rather than linked, as the kept replies' is.
#define XXH_INLINE_ALL
#include <xxhash.h>

namespace norvanta::data {

// XXH3, the hash of the kept replies too, its low 32 bits, which place a text in any table of up to 2^32 slots: the
// 900,000 names of 150,000 places' rows hash in 30 million instructions rather than 60 with std::hash (callgrind).
std::uint32_t NameTable::HashOf(std::string_view text) {
    return static_cast<std::uint32_t>(XXH3_64bits(text.data(), text.size()));
}

std::size_t SlotsFor(std::size_t entries) {
    std::size_t slots = 16;
    while (slots < entries * 2) slots *= 2;
    return slots;
}

NameTable::NameTable(std::size_t expected) : mSlots(SlotsFor(expected)) {}

// The texts compared inline (SameBytes): the world's 148,038 places' names are added in 41.7 M instructions instead
// of 43.9 M (callgrind).
std::size_t NameTable::SlotOf(std::string_view text, std::uint32_t hash) const {
    const std::size_t mask = mSlots.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const Slot& taken = mSlots[slot];
        if (taken.numberPlusOne == 0 || (taken.hash == hash && SameBytes(mTexts[taken.numberPlusOne - 1], text)))
            return slot;
    }
}

std::uint32_t NameTable::Add(std::string_view text, std::uint32_t hash) {
    const std::size_t slot = SlotOf(text, hash);
    if (mSlots[slot].numberPlusOne != 0) return mSlots[slot].numberPlusOne - 1;
    const std::uint32_t number = mTexts.Add(text);
    mSlots[slot] = {number + 1, hash};
    if (mTexts.Size() * 2 > mSlots.size()) Grow(mSlots.size() * 2);
    return number;
}

std::optional<std::uint32_t> NameTable::Find(std::string_view text) const {
    const Slot& slot = mSlots[SlotOf(text, HashOf(text))];
    if (slot.numberPlusOne == 0) return std::nullopt;
    return slot.numberPlusOne - 1;
}

NameList NameTable::TakeTexts() {
    NameList texts = std::move(mTexts);
    *this = NameTable();
    return texts;
}

void NameTable::Reserve(std::size_t texts, std::size_t bytes) {
    mTexts.Reserve(texts + texts / 4, bytes + bytes / 4);
    const std::size_t slots = SlotsFor(texts - texts / 8);
    if (slots > mSlots.size()) Grow(slots);
}

void NameTable::Grow(std::size_t slots) {
    std::vector<Slot, HugePageAllocator<Slot>> old(slots);
    old.swap(mSlots);
    const std::size_t mask = mSlots.size() - 1;
    for (const Slot& taken : old) {
        if (taken.numberPlusOne == 0) continue;
        std::size_t slot = taken.hash & mask;
        while (mSlots[slot].numberPlusOne != 0) slot = (slot + 1) & mask;
        mSlots[slot] = taken;
    }
}

}  // namespace norvanta::data
