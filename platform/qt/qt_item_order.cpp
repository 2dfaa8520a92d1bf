#include "platform/qt/qt_item_order.h"

#include "data/sorting.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <optional>
#include <string_view>

namespace norvanta::qt {

namespace {

// The collator's weights of the characters most place names are made of: space, hyphen, full stop, apostrophe,
// digits, and Latin letters plain or with an accent. The primary weight orders the base characters as the collator
// does, ignoring case; the accent's weight orders the accents as the collator does (none first). A name made only of
// these characters compares as its primary weights, then, where those are equal, as its accents, one per character,
// which is how the collator compares such names at the strength that ignores case (qt_item_order_test checks it).
struct Weights {
    char primary;  // 0: not a character known here
    char accent;
};

constexpr char kAcute = 1, kGrave = 2, kCircumflex = 3, kRing = 4, kDiaeresis = 5, kTilde = 6, kCedilla = 7;

constexpr std::array<Weights, 256> MakeWeights() {
    std::array<Weights, 256> table{};
    table[' '] = {1, 0};
    table['-'] = {2, 0};
    table['.'] = {3, 0};
    table['\''] = {4, 0};
    for (int digit = 0; digit < 10; ++digit) table['0' + digit] = {static_cast<char>(10 + digit), 0};
    for (int letter = 0; letter < 26; ++letter) {
        table['a' + letter] = table['A' + letter] = {static_cast<char>(20 + letter), 0};
    }
    // Latin-1's accented letters: each one's upper-case and lower-case codes (ÿ's capital lies outside Latin-1),
    // its base letter and its accent.
    constexpr struct {
        int upper, lower;
        char base, accent;
    } kAccented[] = {
        {0xC0, 0xE0, 'a', kGrave},      {0xC1, 0xE1, 'a', kAcute},      {0xC2, 0xE2, 'a', kCircumflex},
        {0xC3, 0xE3, 'a', kTilde},      {0xC4, 0xE4, 'a', kDiaeresis},  {0xC5, 0xE5, 'a', kRing},
        {0xC7, 0xE7, 'c', kCedilla},    {0xC8, 0xE8, 'e', kGrave},      {0xC9, 0xE9, 'e', kAcute},
        {0xCA, 0xEA, 'e', kCircumflex}, {0xCB, 0xEB, 'e', kDiaeresis},  {0xCC, 0xEC, 'i', kGrave},
        {0xCD, 0xED, 'i', kAcute},      {0xCE, 0xEE, 'i', kCircumflex}, {0xCF, 0xEF, 'i', kDiaeresis},
        {0xD1, 0xF1, 'n', kTilde},      {0xD2, 0xF2, 'o', kGrave},      {0xD3, 0xF3, 'o', kAcute},
        {0xD4, 0xF4, 'o', kCircumflex}, {0xD5, 0xF5, 'o', kTilde},      {0xD6, 0xF6, 'o', kDiaeresis},
        {0xD9, 0xF9, 'u', kGrave},      {0xDA, 0xFA, 'u', kAcute},      {0xDB, 0xFB, 'u', kCircumflex},
        {0xDC, 0xFC, 'u', kDiaeresis},  {0xDD, 0xFD, 'y', kAcute},      {0xFF, 0xFF, 'y', kDiaeresis},
    };
    for (const auto& letter : kAccented) {
        const Weights weights{table[static_cast<std::size_t>(letter.base)].primary, letter.accent};
        table[static_cast<std::size_t>(letter.lower)] = table[static_cast<std::size_t>(letter.upper)] = weights;
    }
    return table;
}

constexpr std::array<Weights, 256> kWeights = MakeWeights();

// The first slot to look at for address in a table of mask + 1 slots: Fibonacci hashing, as the low bits of
// addresses vary little.
std::size_t SlotOfAddress(const char* address, std::size_t mask) {
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(address) * 0x9E3779B97F4A7C15u) >> 32) & mask;
}

// The code of the UTF-8 character at text[at], advancing at past it; above U+00FF (none known here) for a character
// of more than two bytes. The text is valid UTF-8, as every name is.
unsigned NextCode(std::string_view text, std::size_t& at) {
    const auto byte = static_cast<unsigned char>(text[at++]);
    if (byte < 0x80) return byte;
    if ((byte & 0xE0) != 0xC0 || at >= text.size()) return 0x100;
    return (byte & 0x1Fu) << 6 | (static_cast<unsigned char>(text[at++]) & 0x3Fu);
}

// Appends to keys the text's primary weights, a zero, then its accents, one per character: comparing two such keys
// byte by byte compares the texts as the collator does. Appends nothing, and returns false, for a text with a
// character not known here.
bool AppendFastKey(std::string_view text, std::string& keys) {
    const std::size_t start = keys.size();
    // Room for a character a byte: the accents go after that room first, then right after the zero.
    keys.resize(start + text.size() * 2 + 1, '\0');
    char* key = keys.data() + start;
    char* accents = key + text.size() + 1;
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) {
        const unsigned code = NextCode(text, at);
        const Weights weights = code < kWeights.size() ? kWeights[code] : Weights{};
        if (weights.primary == 0) {
            keys.resize(start);
            return false;
        }
        key[count] = weights.primary;
        accents[count] = weights.accent;
    }
    key[count] = '\0';
    std::memmove(key + count + 1, accents, count);
    keys.resize(start + count * 2 + 1);
    return true;
}

// A collator of its own for each caller: QCollator is reentrant, not thread-safe.
QCollator ItemCollator() {
    QCollator italian{QLocale(QLocale::Italian, QLocale::Italy)};
    italian.setCaseSensitivity(Qt::CaseInsensitive);
    return italian;
}

// Texts compared in the lists' order: by their keys where both have one, otherwise by the collator, on QStrings
// made as they are needed.
class Comparison {
public:
    explicit Comparison(const std::vector<std::string_view>& texts)
        : mTexts(texts), mCollator(ItemCollator()), mQTexts(texts.size()) {
        mKeys.reserve(texts.size());
        for (std::string_view text : texts) {
            const std::size_t start = mKeyBytes.size();
            if (!AppendFastKey(text, mKeyBytes)) {
                mKeys.push_back({0, kNoKey, 0});
                continue;
            }
            const std::string_view bytes = std::string_view(mKeyBytes).substr(start);
            mKeys.push_back({start, bytes.size(), data::HeadOf(bytes)});
        }
    }

    int operator()(qsizetype a, qsizetype b) const {
        const Key& keyA = mKeys[static_cast<std::size_t>(a)];
        const Key& keyB = mKeys[static_cast<std::size_t>(b)];
        if (keyA.length != kNoKey && keyB.length != kNoKey) {
            if (keyA.head != keyB.head) return keyA.head < keyB.head ? -1 : 1;
            return Bytes(keyA).compare(Bytes(keyB));
        }
        return mCollator.compare(QText(a), QText(b));
    }

    // The positions of the texts sorted stably.
    std::vector<qsizetype> Order() const {
        std::vector<qsizetype> order(mKeys.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [this](qsizetype a, qsizetype b) { return (*this)(a, b) < 0; });
        return order;
    }

private:
    // Where a text's key lies in mKeyBytes; kNoKey as the length of a text that has none. Its head orders most
    // pairs of keys in one comparison.
    struct Key {
        std::size_t start;
        std::size_t length;
        std::uint64_t head;
    };
    static constexpr std::size_t kNoKey = std::string::npos;

    std::string_view Bytes(const Key& key) const { return std::string_view(mKeyBytes).substr(key.start, key.length); }

    const QString& QText(qsizetype position) const {
        const auto at = static_cast<std::size_t>(position);
        std::optional<QString>& text = mQTexts[at];
        if (!text) text = QString::fromUtf8(mTexts[at].data(), static_cast<qsizetype>(mTexts[at].size()));
        return *text;
    }

    const std::vector<std::string_view>& mTexts;
    QCollator mCollator;
    mutable std::vector<std::optional<QString>> mQTexts;
    std::string mKeyBytes;  // all the keys, one after the other
    std::vector<Key> mKeys;
};

}  // namespace

ItemOrder::ItemOrder(const data::Places& places) : mNames(static_cast<std::size_t>(places.NameCount())) {
    std::vector<std::string_view> names;
    names.reserve(static_cast<std::size_t>(places.NameCount()));
    for (int number = 0; number < places.NameCount(); ++number) names.push_back(places.DistinctName(number));
    const std::vector<std::string_view>& texts = names;
    const Comparison comparison(texts);
    const std::vector<qsizetype> order = comparison.Order();
    std::vector<int> ranks(names.size());
    int rank = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (k > 0 && comparison(order[k - 1], order[k]) != 0) ++rank;
        ranks[static_cast<std::size_t>(order[k])] = rank;
    }
    mItems.reserve(names.size());
    const std::size_t tableSize = data::SlotsFor(names.size());
    mAddresses.resize(tableSize);
    for (std::size_t position = 0; position < names.size(); ++position) mNames.Add(names[position]);
    for (std::size_t position = 0; position < names.size(); ++position) {
        mItems.push_back({mNames.Text(static_cast<std::uint32_t>(position)), ranks[position]});
        std::size_t slot = SlotOfAddress(names[position].data(), tableSize - 1);
        while (mAddresses[slot].second != 0) slot = (slot + 1) & (tableSize - 1);
        mAddresses[slot] = {names[position].data(), static_cast<std::uint32_t>(position + 1)};
    }
}

std::optional<std::size_t> ItemOrder::FindAddress(const char* address) const {
    if (mAddresses.empty()) return std::nullopt;
    const std::size_t mask = mAddresses.size() - 1;
    for (std::size_t slot = SlotOfAddress(address, mask);; slot = (slot + 1) & mask) {
        const auto& [taken, position] = mAddresses[slot];
        if (position == 0) return std::nullopt;
        if (taken == address) return position - 1;
    }
}

const ItemOrder::Item* ItemOrder::Find(std::string_view name) const {
    // The string at a learnt address may since have changed or been freed and its memory reused: its text decides.
    std::optional<std::size_t> position = FindAddress(name.data());
    if (!position || mNames.Text(static_cast<std::uint32_t>(*position)) != name) position = mNames.Find(name);
    return position ? &mItems[*position] : nullptr;
}

// Learnt ranks are integers below the number of names, so a counting sort orders many items, stably, in one pass;
// a few, as in most lists, are sorted by comparing ranks, which costs less than a count per rank.
std::vector<const ItemOrder::Item*> InListOrder(const std::vector<const ItemOrder::Item*>& items) {
    if (items.empty()) return {};
    const auto byRank = [](const ItemOrder::Item* a, const ItemOrder::Item* b) { return a->rank < b->rank; };
    const auto [lowest, highest] = std::minmax_element(items.begin(), items.end(), byRank);
    if ((*lowest)->rank >= 0) {
        const int rankCount = (*highest)->rank + 1;
        if (items.size() * 4 >= static_cast<std::size_t>(rankCount))
            return data::CountingSort(
                items, [](const ItemOrder::Item* item) { return item->rank; }, rankCount);
        std::vector<const ItemOrder::Item*> sorted = items;
        std::stable_sort(sorted.begin(), sorted.end(), byRank);
        return sorted;
    }
    std::vector<std::string_view> texts;
    texts.reserve(items.size());
    for (const ItemOrder::Item* item : items) texts.push_back(item->name);
    std::vector<const ItemOrder::Item*> sorted;
    sorted.reserve(items.size());
    for (qsizetype position : Comparison(texts).Order()) sorted.push_back(items[static_cast<std::size_t>(position)]);
    return sorted;
}

}  // namespace norvanta::qt
