// Typos between a word and a text, and the walk that finds the sorted texts near a word: a table of cases, then both
// against a plain reference, the whole table of typos between every pair of beginnings, on random texts.
#include "data/typos.h"
#include "data/typo_walk.h"
#include "tests/data/typos_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace norvanta::data {
namespace {

using test::ReferencePrefix;
using test::ReferenceTypos;

TEST(TyposAllowedTest, OneFromFiveLettersTwoFromNine) {
    for (const auto& [letters, allowed] :
         std::vector<std::pair<std::size_t, int>>{{0, 0}, {4, 0}, {5, 1}, {8, 1}, {9, 2}, {40, 2}})
        EXPECT_EQ(TyposAllowed(letters), allowed) << letters << " letters";
}

struct TypoCase {
    const char* label;
    std::string word;
    std::string text;
    std::optional<int> whole;           // Typos(word, text, 2)
    std::optional<PrefixMatch> prefix;  // PrefixTypos(word, text, 2)
};
void PrintTo(const TypoCase& c, std::ostream* os) { *os << c.label; }

class TyposTest : public ::testing::TestWithParam<TypoCase> {};

TEST_P(TyposTest, CountsEachKindAsOne) {
    const TypoCase& c = GetParam();
    EXPECT_EQ(Typos(CodePoints(c.word), c.text, 2), c.whole);
    EXPECT_EQ(PrefixTypos(CodePoints(c.word), c.text, 2), c.prefix);
}

INSTANTIATE_TEST_SUITE_P(
    Typos, TyposTest,
    ::testing::Values(TypoCase{"Same", "napoli", "napoli", 0, PrefixMatch{0, 6}},
                      TypoCase{"LetterDeleted", "napli", "napoli", 1, PrefixMatch{1, 6}},
                      TypoCase{"LetterInserted", "muenchen", "munchen", 1, PrefixMatch{1, 7}},
                      TypoCase{"LetterReplaced", "torimo", "torino", 1, PrefixMatch{1, 6}},
                      TypoCase{"NeighboursSwapped", "tornio", "torino", 1, PrefixMatch{1, 6}},
                      // A swap and a change of the same letters are two typos, not one.
                      TypoCase{"SwappedThenChanged", "tornjo", "torino", 2, PrefixMatch{2, 6}},
                      TypoCase{"ThreeTooMany", "abcdefghi", "axcxefxhi", std::nullopt, std::nullopt},
                      // The longest beginning of the fewest typos: "abcd" (the e left out) and "abcdx" (the e
                      // replaced) are one typo each.
                      TypoCase{"LongestOfTheFewest", "abcde", "abcdxyz", std::nullopt, PrefixMatch{1, 5}},
                      TypoCase{"BeginningOnly", "citta", "citta di castello", std::nullopt, PrefixMatch{0, 5}},
                      TypoCase{"CodePointsNotBytes", "forli", "forlì", 1, PrefixMatch{1, 6}},
                      TypoCase{"EmptyText", "ab", "", 2, PrefixMatch{2, 0}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(TyposTest, StopsAtTheMostAskedFor) {
    EXPECT_EQ(Typos(CodePoints("napli"), "napoli", 0), std::nullopt);
    EXPECT_EQ(Typos(CodePoints("napli"), "napoli", 1), 1);
    EXPECT_EQ(PrefixTypos(CodePoints("tornjo"), "torino", 1), std::nullopt);
    EXPECT_THROW(TypoRows(U"abc", 3), std::invalid_argument);
}

// Random words and texts of a few letters, one of them two bytes long, so that typos of every kind and near misses
// are frequent, and a letter often straddles the end of the texts' heads.
std::string RandomText(std::mt19937& random, std::size_t most) {
    static const char* const kLetters[] = {"a", "b", "c", "è", " "};
    std::string text;
    for (std::size_t n = random() % (most + 1); n > 0; --n) text += kLetters[random() % 5];
    return text;
}

TEST(TyposTest, AgreeWithTheWholeTable) {
    std::mt19937 random(5);
    for (int round = 0; round < 4000; ++round) {
        const std::u32string word = CodePoints(RandomText(random, 9));
        const std::string text = RandomText(random, 12);
        const int most = static_cast<int>(random() % 3);
        const int typos = ReferenceTypos(word, CodePoints(text));
        const PrefixMatch prefix = ReferencePrefix(word, text);
        EXPECT_EQ(Typos(word, text, most), typos <= most ? std::optional(typos) : std::nullopt);
        EXPECT_EQ(PrefixTypos(word, text, most), prefix.typos <= most ? std::optional(prefix) : std::nullopt);
    }
}

// The walk reports each sorted text with the fewest typos of its beginnings, as the table gives them.
TEST(ForEachRunNearTest, AgreesWithEachTextsOwnTypos) {
    std::mt19937 random(9);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> texts(1 + random() % 60);
        for (std::string& text : texts) text = RandomText(random, 10);
        std::sort(texts.begin(), texts.end());
        const std::u32string word = CodePoints(RandomText(random, 7));
        const int most = static_cast<int>(random() % 3);
        std::vector<int> found(texts.size(), most + 1);
        const auto textAt = [&](std::size_t index) -> const std::string& { return texts[index]; };
        ForEachRunNear(word, most, TextHeads(texts.size(), textAt), texts.size(), textAt,
                       [&](std::size_t first, std::size_t end, int typos) {
                           ASSERT_LT(first, end);
                           for (std::size_t text = first; text < end; ++text) {
                               ASSERT_LT(typos, found[text]) << "a run inside another has fewer typos";
                               found[text] = typos;
                           }
                       });
        for (std::size_t text = 0; text < texts.size(); ++text)
            EXPECT_EQ(found[text], std::min(ReferencePrefix(word, texts[text]).typos, most + 1))
                << "\"" << texts[text] << "\" against a word of " << word.size() << " letters, at most " << most;
    }
}

}  // namespace
}  // namespace norvanta::data
