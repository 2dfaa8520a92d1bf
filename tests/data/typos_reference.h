// The plain way to count typos, for the tests of the quicker ways: every cell of the table between two texts, with no
// band and no limit.
#pragma once

#include "data/typos.h"

#include <algorithm>
#include <string>
#include <vector>

namespace norvanta::test {

// The typos between word and each beginning of text, from the empty one to the whole: letters inserted, deleted,
// replaced, or two neighbours swapped.
inline std::vector<int> ReferenceTyposOfBeginnings(const std::u32string& word, const std::u32string& text) {
    std::vector<std::vector<int>> cell(word.size() + 1, std::vector<int>(text.size() + 1));
    for (std::size_t i = 0; i <= word.size(); ++i) cell[i][0] = static_cast<int>(i);
    for (std::size_t j = 0; j <= text.size(); ++j) cell[0][j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= word.size(); ++i) {
        for (std::size_t j = 1; j <= text.size(); ++j) {
            cell[i][j] = std::min(
                {cell[i - 1][j] + 1, cell[i][j - 1] + 1, cell[i - 1][j - 1] + (word[i - 1] == text[j - 1] ? 0 : 1)});
            if (i >= 2 && j >= 2 && word[i - 1] == text[j - 2] && word[i - 2] == text[j - 1])
                cell[i][j] = std::min(cell[i][j], cell[i - 2][j - 2] + 1);
        }
    }
    return cell[word.size()];
}

inline int ReferenceTypos(const std::u32string& a, const std::u32string& b) {
    return ReferenceTyposOfBeginnings(a, b).back();
}

// The fewest typos between word and a beginning of text, and the longest such beginning, in bytes.
inline data::PrefixMatch ReferencePrefix(const std::u32string& word, const std::string& text) {
    const std::vector<int> typos = ReferenceTyposOfBeginnings(word, data::CodePoints(text));
    data::PrefixMatch best{typos[0], 0};
    std::size_t bytes = 0;
    for (std::size_t length = 1; length < typos.size(); ++length) {
        bytes += data::CodePointAt(text, bytes).second;
        if (typos[length] <= best.typos) best = {typos[length], bytes};
    }
    return best;
}

}  // namespace norvanta::test
