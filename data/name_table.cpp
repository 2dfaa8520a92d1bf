#include "data/name_table.h"

#include <functional>

namespace norvanta::data {

namespace {

std::size_t HashOf(std::string_view text) { return std::hash<std::string_view>()(text); }

}  // namespace

std::size_t SlotsFor(std::size_t entries) {
    std::size_t slots = 16;
    while (slots < entries * 2) slots *= 2;
    return slots;
}

NameTable::NameTable(std::size_t expected) : mSlots(SlotsFor(expected)) {
    mTexts.reserve(expected);
    mHashes.reserve(expected);
}

std::size_t NameTable::SlotOf(std::string_view text, std::size_t hash) const {
    const std::size_t mask = mSlots.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t taken = mSlots[slot];
        if (taken == 0 || (mHashes[taken - 1] == hash && mTexts[taken - 1] == text)) return slot;
    }
}

std::size_t NameTable::Add(std::string_view text) {
    const std::size_t hash = HashOf(text);
    const std::size_t slot = SlotOf(text, hash);
    if (mSlots[slot] != 0) return mSlots[slot] - 1;
    mTexts.emplace_back(text);
    mHashes.push_back(hash);
    mSlots[slot] = static_cast<std::uint32_t>(mTexts.size());
    if (mTexts.size() * 2 > mSlots.size()) Grow();
    return mTexts.size() - 1;
}

std::optional<std::size_t> NameTable::Find(std::string_view text) const {
    const std::uint32_t taken = mSlots[SlotOf(text, HashOf(text))];
    if (taken == 0) return std::nullopt;
    return taken - 1;
}

std::vector<std::string> NameTable::TakeTexts() {
    std::vector<std::string> texts = std::move(mTexts);
    *this = NameTable();
    return texts;
}

void NameTable::Grow() {
    mSlots.assign(mSlots.size() * 2, 0);
    const std::size_t mask = mSlots.size() - 1;
    for (std::size_t position = 0; position < mTexts.size(); ++position) {
        std::size_t slot = mHashes[position] & mask;
        while (mSlots[slot] != 0) slot = (slot + 1) & mask;
        mSlots[slot] = static_cast<std::uint32_t>(position + 1);
    }
}

}  // namespace norvanta::data
