// The parts of a result's names that hold the words of a text, found again in the few names shown, as the search
// found them among all.
#include "data/place_search.h"
#include "data/search_words.h"
#include "data/typos.h"

#include <algorithm>
#include <optional>

namespace norvanta::data {

namespace {

// A folded name, and where its words start: its start and the later ones.
struct WordsOfName {
    FoldedText folded;
    std::vector<std::uint32_t> starts;
};

// Where a folded name holds a word, and with how many typos.
struct Held {
    int typos;
    TextSpan part;
};

std::optional<Held> Holding(std::string_view word, std::u32string_view letters, int allowed, const WordsOfName& name) {
    const std::string_view text = name.folded.text;
    for (std::uint32_t start : name.starts)
        if (text.substr(start, word.size()) == word) return Held{0, {start, start + word.size()}};
    if (const std::size_t at = text.find(word); at != std::string_view::npos) return Held{0, {at, at + word.size()}};
    std::optional<Held> best;
    for (std::uint32_t start : name.starts) {
        const std::optional<PrefixMatch> match = PrefixTypos(letters, text.substr(start), allowed);
        if (match && match->bytes > 0 && (!best || match->typos < best->typos))
            best = Held{match->typos, {start, start + match->bytes}};
    }
    return best;
}

}  // namespace

std::array<std::vector<TextSpan>, 4> PlaceSearch::MatchedParts(std::string_view text,
                                                               const SearchResult& result) const {
    const std::size_t levels = Ordinal(result.level) + 1;
    std::array<WordsOfName, 4> names;
    for (std::size_t level = 0; level < levels; ++level) {
        WordsOfName& name = names[level];
        name.folded = FoldTracked(mNames[static_cast<std::size_t>(result.names[level])]);
        name.starts = LaterWordStarts(name.folded.text);
        name.starts.insert(name.starts.begin(), 0);
    }
    std::array<std::vector<TextSpan>, 4> parts;
    const std::string folded = Fold(text);
    for (std::string_view word : WordsOf(folded)) {
        const std::u32string letters = CodePoints(word);
        std::array<std::optional<Held>, 4> held;
        int fewest = kMostTypos + 1;
        for (std::size_t level = 0; level < levels; ++level) {
            held[level] = Holding(word, letters, TyposAllowed(letters.size()), names[level]);
            if (held[level]) fewest = std::min(fewest, held[level]->typos);
        }
        for (std::size_t level = 0; level < levels; ++level) {
            if (!held[level] || held[level]->typos != fewest) continue;
            // In the name's own bytes: from the first code point folded into the part to the last.
            const std::vector<TextSpan>& from = names[level].folded.from;
            parts[level].push_back({from[held[level]->part.first].first, from[held[level]->part.end - 1].end});
        }
    }
    for (std::vector<TextSpan>& spans : parts) {
        std::sort(spans.begin(), spans.end(), [](TextSpan a, TextSpan b) { return a.first < b.first; });
        std::vector<TextSpan> apart;
        for (const TextSpan& span : spans) {
            if (!apart.empty() && span.first <= apart.back().end)
                apart.back().end = std::max(apart.back().end, span.end);
            else
                apart.push_back(span);
        }
        spans = std::move(apart);
    }
    return parts;
}

}  // namespace norvanta::data
