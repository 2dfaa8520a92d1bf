#include "data/typos.h"

#include "data/text.h"

#include <algorithm>
#include <stdexcept>

namespace norvanta::data {

int TyposAllowed(std::size_t letters) { return letters >= 9 ? 2 : letters >= 5 ? 1 : 0; }

std::pair<char32_t, std::size_t> CodePointAt(std::string_view text, std::size_t at) {
    const std::size_t start = at;
    const std::optional<char32_t> codePoint = NextCodePoint(text, at);
    // A lone surrogate, which no valid sequence decodes to, stands for the stray byte.
    if (!codePoint) return {0xDC00 | static_cast<unsigned char>(text[start]), 1};
    return {*codePoint, at - start};
}

std::u32string CodePoints(std::string_view text) {
    std::u32string codePoints;
    for (std::size_t at = 0; at < text.size();) {
        const auto [codePoint, bytes] = CodePointAt(text, at);
        codePoints.push_back(codePoint);
        at += bytes;
    }
    return codePoints;
}

TypoRows::TypoRows(std::u32string_view word, int most) : mWord(word), mMost(static_cast<std::uint8_t>(most)) {
    if (most < 0 || most > kMostTypos) throw std::invalid_argument("TypoRows looks for at most kMostTypos typos");
    // The empty text against the word's beginnings: as many typos as letters.
    Row first;
    first.fill(static_cast<std::uint8_t>(mMost + 1));
    for (std::size_t letters = 0; letters <= std::min<std::size_t>(mMost, mWord.size()); ++letters)
        first[letters + mMost] = static_cast<std::uint8_t>(letters);
    mRows.push_back(first);
}

std::uint8_t TypoRows::Cell(std::size_t read, std::size_t letters) const {
    if (letters > mWord.size() || letters + mMost < read || letters > read + mMost) return mMost + 1;
    return mRows[read][letters + mMost - read];
}

void TypoRows::Push(char32_t codePoint) {
    mRead.push_back(codePoint);
    const std::size_t read = mRead.size();
    const auto tooMany = static_cast<std::uint8_t>(mMost + 1);
    Row row;
    row.fill(tooMany);
    for (std::size_t band = 0; band <= 2u * mMost; ++band) {
        if (band + read < mMost) continue;  // before the word's start
        const std::size_t letters = band + read - mMost;
        if (letters > mWord.size()) break;
        std::size_t best = read;
        if (letters > 0) {
            const unsigned before = band > 0 ? row[band - 1] : tooMany;
            best = std::min({Cell(read - 1, letters) + 1u, before + 1u,
                             Cell(read - 1, letters - 1) + (codePoint == mWord[letters - 1] ? 0u : 1u)});
            if (read >= 2 && letters >= 2 && codePoint == mWord[letters - 2] && mRead[read - 2] == mWord[letters - 1])
                best = std::min<std::size_t>(best, Cell(read - 2, letters - 2) + 1u);
        }
        row[band] = static_cast<std::uint8_t>(std::min<std::size_t>(best, tooMany));
    }
    mRows.push_back(row);
}

void TypoRows::Pop() {
    mRead.pop_back();
    mRows.pop_back();
}

int TypoRows::Whole() const { return Cell(Read(), mWord.size()); }

int TypoRows::Least() const {
    const Row& row = mRows.back();
    return *std::min_element(row.begin(), row.begin() + 2 * mMost + 1);
}

// A cell one below fewer stays below it only along the diagonal, with the word's next letter. (A swap of the word's
// next two letters starts from a cell two rows up, which is at most one below the cell of the same letters in this
// row, so that letter is among these already.)
TypoRows::Next TypoRows::Continuations(int fewer) const {
    Next next;
    const std::size_t read = Read();
    for (std::size_t letters = read > mMost ? read - mMost : 0; letters <= read + mMost && letters < mWord.size();
         ++letters) {
        if (Cell(read, letters) + 1 != fewer) continue;
        // Into its place among the few found, unless there already.
        std::size_t at = 0;
        while (at < next.count && next.codePoints[at] < mWord[letters]) ++at;
        if (at < next.count && next.codePoints[at] == mWord[letters]) continue;
        for (std::size_t later = next.count++; later > at; --later) next.codePoints[later] = next.codePoints[later - 1];
        next.codePoints[at] = mWord[letters];
    }
    return next;
}

std::optional<PrefixMatch> PrefixTypos(std::u32string_view word, std::string_view text, int most) {
    TypoRows rows(word, most);
    std::optional<PrefixMatch> best;
    if (rows.Whole() <= most) best = PrefixMatch{rows.Whole(), 0};
    for (std::size_t at = 0; at < text.size() && rows.Least() <= (best ? best->typos : most);) {
        const auto [codePoint, bytes] = CodePointAt(text, at);
        at += bytes;
        rows.Push(codePoint);
        if (rows.Whole() <= (best ? best->typos : most)) best = PrefixMatch{rows.Whole(), at};
    }
    return best;
}

std::optional<int> Typos(std::u32string_view word, std::string_view text, int most) {
    TypoRows rows(word, most);
    for (std::size_t at = 0; at < text.size() && rows.Least() <= most;) {
        const auto [codePoint, bytes] = CodePointAt(text, at);
        at += bytes;
        rows.Push(codePoint);
    }
    if (rows.Least() > most || rows.Whole() > most) return std::nullopt;
    return rows.Whole();
}

}  // namespace norvanta::data
