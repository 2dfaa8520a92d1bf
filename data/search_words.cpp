/*
 * Splits a folded text into its distinct words at spaces, and finds the byte offsets where later
 * words begin: each letter or digit that follows a character that is neither, judged inline for
 * ASCII and by Unicode category otherwise.
 */
#include "data/search_words.h"

#include "data/text.h"

#include <utf8proc.h>

#include <algorithm>
#include <optional>

namespace norvanta::data {

namespace {

// Whether the code point is a letter or a digit: what words are made of.
bool IsWordCharacter(utf8proc_int32_t codePoint) {
    if (codePoint < 0x80)
        return (codePoint >= 'a' && codePoint <= 'z') || (codePoint >= 'A' && codePoint <= 'Z') ||
               (codePoint >= '0' && codePoint <= '9');
    const utf8proc_category_t category = utf8proc_category(codePoint);
    // Relies on utf8proc's category order: Lu to Lo are the letters, Nd to No the numbers.
    return (category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO) ||
           (category >= UTF8PROC_CATEGORY_ND && category <= UTF8PROC_CATEGORY_NO);
}

}  // namespace

std::vector<std::string_view> WordsOf(std::string_view folded) {
    std::vector<std::string_view> words;
    for (std::size_t start = 0; start < folded.size();) {
        // With no space left, npos becomes the text's size; two spaces in a row give an empty
        // word.
        const std::size_t end = std::min(folded.find(' ', start), folded.size());
        const std::string_view word = folded.substr(start, end - start);
        // Kept once, in order of first appearance.
        if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(word);
        start = end + 1;
    }
    return words;
}

std::vector<std::uint32_t> LaterWordStarts(std::string_view folded) {
    std::vector<std::uint32_t> starts;
    // Starts true, so a word at offset 0 is never listed: only later ones.
    bool afterWordCharacter = true;
    for (std::size_t at = 0; at < folded.size();) {
        const std::size_t start = at;
        const std::optional<char32_t> codePoint = NextCodePoint(folded, at);
        const bool wordCharacter = codePoint && IsWordCharacter(static_cast<utf8proc_int32_t>(*codePoint));
        // For "saint-denis" this pushes 6.
        if (wordCharacter && !afterWordCharacter) starts.push_back(static_cast<std::uint32_t>(start));
        afterWordCharacter = wordCharacter;
    }
    return starts;
}

}  // namespace norvanta::data
