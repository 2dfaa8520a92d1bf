// The texts, among many sorted ones, that begin with a text a few typos (typos.h) from a word, found without looking
// at most of them: the sorted texts are walked as the trie of their beginnings, the texts that share a beginning
// being one run of them, and each beginning met extends its parent's row of typos (TypoRows) by one code point. The
// walk goes no deeper where the row shows that no longer beginning can have fewer typos than found already; where
// only a few code points can still lead to fewer, it looks for those alone rather than at every one that follows.
// So it meets the few beginnings near the word and the ones leading to them, and none of the texts below the rest.
// Its first levels, where the runs are long and most of the looking is, it walks in a small table of the texts'
// distinct beginnings (TextHeads) rather than in the texts themselves.
#pragma once

#include "data/text.h"
#include "data/typos.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace norvanta::data {

// The distinct beginnings of kBytes bytes (the whole of a shorter text) of many texts sorted ascending by their bytes,
// ascending, each with the first text that has it. A text must not hold a byte 0.
class TextHeads {
public:
    static constexpr std::size_t kBytes = 5;

    TextHeads() = default;
    // The heads of count texts, textAt(0) to textAt(count - 1) (anything with size() and operator[]).
    template <typename TextAt>
    TextHeads(std::size_t count, TextAt textAt) {
        for (std::size_t index = 0; index < count; ++index) {
            const auto& text = textAt(index);
            std::uint64_t head = 0;
            for (std::size_t at = 0; at < kBytes && at < text.size(); ++at)
                head |= std::uint64_t{static_cast<unsigned char>(text[at])} << (56 - 8 * at);
            if (mHeads.empty() || mHeads.back() != head) {
                mHeads.push_back(head);
                mFirsts.push_back(static_cast<std::uint32_t>(index));
            }
        }
        mFirsts.push_back(static_cast<std::uint32_t>(count));
    }

    std::size_t Size() const { return mHeads.size(); }
    // The head's bytes, as a text is read.
    struct Head {
        std::uint64_t bytes;  // big-endian, 0 after the last
        std::size_t size() const { return bytes == 0 ? 0 : 8 - static_cast<std::size_t>(std::countr_zero(bytes)) / 8; }
        char operator[](std::size_t at) const { return static_cast<char>(bytes >> (56 - 8 * at)); }
    };
    Head At(std::size_t head) const { return {mHeads[head]}; }
    // The first text that has the head; for Size(), the texts' count.
    std::size_t FirstText(std::size_t head) const { return mFirsts[head]; }

private:
    std::vector<std::uint64_t> mHeads;
    std::vector<std::uint32_t> mFirsts;
};

// Over `count` texts sorted ascending by their bytes (textAt(i), the i-th: anything with size() and operator[] that
// gives its bytes), whose heads are `heads`, calls report(first, end, typos) for each run of texts, first to end - 1,
// that all begin with a text `typos` typos from word, where typos is at most most. Runs nest: one reported inside
// another comes after it and has fewer typos, so that a text's typos are the fewest of the runs that hold it. Nothing
// for no text near.
template <typename TextAt, typename Report>
void ForEachRunNear(std::u32string_view word, int most, const TextHeads& heads, std::size_t count, TextAt textAt,
                    Report report) {
    // Texts and heads are read alike: a run of heads stands for the texts from the first's first text to the first
    // text of the head after the last.
    const auto sizeAt = [&](bool inHeads, std::size_t index) {
        return inHeads ? heads.At(index).size() : textAt(index).size();
    };
    // How the bytes of a text or head, `depth` bytes in, sort against key: below 0, 0 or above 0 as they come before
    // it, begin with it, or come after it.
    const auto compare = [&](bool inHeads, std::size_t index, std::size_t depth, std::string_view key) {
        const auto order = [&](const auto& text) {
            for (std::size_t at = 0; at < key.size(); ++at) {
                if (depth + at >= text.size()) return -1;
                if (text[depth + at] != key[at])
                    return static_cast<unsigned char>(text[depth + at]) < static_cast<unsigned char>(key[at]) ? -1 : 1;
            }
            return 0;
        };
        return inHeads ? order(heads.At(index)) : order(textAt(index));
    };
    // The first from `from` on, before end, for which before(index) is false, it being true for a first run of them:
    // galloped to, where most such runs end, then bisected.
    const auto firstNot = [](std::size_t from, std::size_t end, auto before) {
        std::size_t low = from;
        std::size_t high = from;
        for (std::size_t step = 1; high < end && before(high); step *= 2) {
            low = high + 1;
            high = low + step;
        }
        high = std::min(high, end);
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            if (before(middle))
                low = middle + 1;
            else
                high = middle;
        }
        return low;
    };

    // A beginning of `depth` bytes that the texts or heads next to end - 1 share; next, the first of them not walked
    // yet. best: the fewest typos of a beginning on the way here. When only some code points can still lead to
    // fewer typos, those, ascending, and how many of them have been looked for.
    struct Shared {
        bool inHeads;
        std::size_t next;
        std::size_t end;
        std::size_t depth;
        int best;
        bool every;
        TypoRows::Next only;
        std::size_t looked = 0;
        // Goes on in the texts rather than the heads, which hold no more bytes.
        void IntoTexts(const TextHeads& of) {
            if (!inHeads) return;
            inHeads = false;
            next = of.FirstText(next);
            end = of.FirstText(end);
        }
    };
    TypoRows rows(word, most);
    // The beginning the rows have read, shared by the run from next to end - 1.
    const auto share = [&](bool inHeads, std::size_t next, std::size_t end, std::size_t depth, int best) {
        const bool every = rows.Least() + 1 < best;
        return Shared{inHeads, next, end, depth, best, every, every ? TypoRows::Next() : rows.Continuations(best)};
    };
    // A word of `most` letters or fewer is near the empty beginning, which every text has.
    if (rows.Whole() <= most && count > 0) report(std::size_t{0}, count, rows.Whole());
    const std::size_t empty = firstNot(0, heads.Size(), [&](std::size_t head) { return heads.At(head).size() == 0; });
    std::vector<Shared> path{share(true, empty, heads.Size(), 0, rows.Whole())};
    std::string key;
    while (!path.empty()) {
        Shared& shared = path.back();
        // The next code point to look for, which the heads may not hold all of, and the run that has it next.
        key.clear();
        if (shared.every && shared.next < shared.end) {
            const auto lead = static_cast<unsigned char>(shared.inHeads ? heads.At(shared.next)[shared.depth]
                                                                        : textAt(shared.next)[shared.depth]);
            const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            if (shared.depth + length > TextHeads::kBytes) shared.IntoTexts(heads);
            if (shared.inHeads) {
                const TextHeads::Head head = heads.At(shared.next);
                for (std::size_t at = 0; at < length; ++at) key += head[shared.depth + at];
            } else {
                const auto& text = textAt(shared.next);
                for (std::size_t at = shared.depth; at < text.size() && key.size() < length; ++at) key += text[at];
            }
            key.resize(CodePointAt(key, 0).second);
        } else if (!shared.every && shared.looked < shared.only.count) {
            AppendUtf8(shared.only.codePoints[shared.looked++], key);
            if (shared.depth + key.size() > TextHeads::kBytes) shared.IntoTexts(heads);
            shared.next = firstNot(shared.next, shared.end, [&](std::size_t index) {
                return compare(shared.inHeads, index, shared.depth, key) < 0;
            });
        }
        if (key.empty() || shared.next >= shared.end) {
            path.pop_back();
            if (!path.empty()) rows.Pop();
            continue;
        }
        const bool inHeads = shared.inHeads;
        const std::size_t first = shared.next;
        const std::size_t depth = shared.depth;
        const int best = shared.best;
        const std::size_t end =
            firstNot(first, shared.end, [&](std::size_t index) { return compare(inHeads, index, depth, key) <= 0; });
        shared.next = end;
        if (first == end) continue;  // nothing goes on with that code point

        // The run as texts, and as heads too while they hold the bytes below it.
        const std::size_t firstText = inHeads ? heads.FirstText(first) : first;
        const std::size_t endText = inHeads ? heads.FirstText(end) : end;
        const std::size_t deeper = depth + key.size();
        const bool deeperInHeads = inHeads && deeper < TextHeads::kBytes;
        rows.Push(CodePointAt(key, 0).first);
        int found = best;
        if (rows.Whole() < best) {
            found = rows.Whole();
            report(firstText, endText, found);
        }
        const std::size_t below = deeperInHeads ? end : endText;
        const std::size_t goingOn = firstNot(deeperInHeads ? first : firstText, below,
                                             [&](std::size_t index) { return sizeAt(deeperInHeads, index) <= deeper; });
        if (rows.Least() < found && goingOn < below)
            path.push_back(share(deeperInHeads, goingOn, below, deeper, found));
        else
            rows.Pop();
    }
}

}  // namespace norvanta::data
