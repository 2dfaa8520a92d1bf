// Typos between a word a person typed and the text of a name: a letter inserted, deleted or replaced, or two
// neighbouring letters swapped, each one typo (the optimal string alignment distance), counted in code points of
// texts already folded (text.h). Only a few typos are ever looked for, so that a count past kMostTypos is never
// worked out: it is only known to be too many.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvanta::data {

inline constexpr int kMostTypos = 2;

// How many typos a typed text of `letters` code points may hold and still find a name: none under 5, one from 5,
// two from 9.
int TyposAllowed(std::size_t letters);

// The code points of text, as typos are counted; a byte outside a valid UTF-8 sequence counts as one of its own.
std::u32string CodePoints(std::string_view text);

// The code point that starts at text[at] and its length in bytes, as CodePoints reads it. at < text.size().
std::pair<char32_t, std::size_t> CodePointAt(std::string_view text, std::size_t at);

// The typos between a word and a text read one code point at a time, as a table of rows, one for each code point
// read (Push) and dropped again (Pop) in the order of a walk over texts that share their beginnings. Only the cells
// within `most` of the table's diagonal are kept, which are the only ones that can be `most` or fewer, so that a row
// costs the same whatever the word's length. most is at most kMostTypos.
class TypoRows {
public:
    TypoRows(std::u32string_view word, int most);

    void Push(char32_t codePoint);
    void Pop();  // drops the last code point pushed; there must be one
    std::size_t Read() const { return mRead.size(); }

    // The typos between the word and the text read; most + 1 for more than most.
    int Whole() const;
    // The fewest typos between a beginning of the word and the text read: no text that begins with the text read
    // has fewer typos against the word than this. most + 1 for more than most.
    int Least() const;
    // When Least() is fewer - 1: the code points, ascending and each once, that the text read may go on with and
    // still begin a text with fewer than `fewer` typos against a beginning of the word; with any other, every such
    // text has fewer or more. (With a lower Least(), any code point may follow.) At most one for each cell of a row.
    struct Next {
        std::array<char32_t, 2 * kMostTypos + 1> codePoints{};
        std::size_t count = 0;
    };
    Next Continuations(int fewer) const;

private:
    using Row = std::array<std::uint8_t, 2 * kMostTypos + 1>;  // the cells from most before the diagonal to most after
    // The cell of row `read` (the code points read) for the first `letters` code points of the word; most + 1 off the
    // band.
    std::uint8_t Cell(std::size_t read, std::size_t letters) const;

    std::u32string mWord;
    std::uint8_t mMost;
    std::vector<Row> mRows;  // one more than the code points read: row 0 is the empty text's
    std::u32string mRead;
};

// Where a text that begins `text` matches word best: the fewest typos, and of the beginnings with that many the
// longest, as its length in bytes.
struct PrefixMatch {
    int typos;
    std::size_t bytes;
    bool operator==(const PrefixMatch&) const = default;
};
// The beginning of text (from the empty one to the whole) with the fewest typos against word, the longest of those;
// nothing when every beginning has more than most.
std::optional<PrefixMatch> PrefixTypos(std::u32string_view word, std::string_view text, int most);

// The typos between word and the whole of text; nothing when more than most.
std::optional<int> Typos(std::u32string_view word, std::string_view text, int most);

}  // namespace norvanta::data
