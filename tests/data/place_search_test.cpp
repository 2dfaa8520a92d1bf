// Search as you type: which places and upper-level names a text finds, and in which order; a table of cases, then
// the search against a plain oracle on generated places.
#include "data/place_search.h"
#include "data/text.h"
#include "tests/data/places_fixture.h"
#include "tests/data/typos_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace norvanta::data {
namespace {

using test::MakePlaces;
using test::Row;

// Each result as its names from the zone down to its own level, joined by "|": "Nord|Alpina" is the region Alpina
// (of the zone Nord), "Nord|Alpina|Ab|a" the place a.
std::vector<std::string> Describe(const Places& places, const std::vector<SearchResult>& results) {
    std::vector<std::string> described;
    for (const SearchResult& result : results) {
        std::string text(places.DistinctName(result.names[0]));
        for (std::size_t level = 1; level <= Ordinal(result.level); ++level)
            text += "|" + std::string(places.DistinctName(result.names[level]));
        described.push_back(text);
    }
    return described;
}

struct SearchCase {
    const char* label;
    std::vector<Row> rows;
    std::string text;
    std::vector<std::string> results;
};
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.label; }

class PlaceSearchTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(PlaceSearchTest, FindsInOrder) {
    const SearchCase& c = GetParam();
    const Places places = MakePlaces(c.rows);
    EXPECT_EQ(Describe(places, places.Search().Find(c.text, 50)), c.results);
}

const std::vector<Row> kTwoRegions = {{"Nord", "Val Tèrmia", "Ossa", "Abriola"},
                                      {"Nord", "Val Tèrmia", "Ossa", "Castel Abrico"},
                                      {"Sud", "Umbria", "Perla", "Abriola"},
                                      {"Sud", "Umbria", "Perla", "Fabro"}};

INSTANTIATE_TEST_SUITE_P(
    Search, PlaceSearchTest,
    ::testing::Values(
        SearchCase{"AccentsAndCaseIgnored",
                   {{"Nord", "Alpina", "Ab", "Città"}, {"Nord", "Alpina", "Ab", "FORLÌ"}},
                   "citta",
                   {"Nord|Alpina|Ab|Città"}},
        SearchCase{"TextAccentsIgnoredToo", {{"Nord", "Alpina", "Ab", "Forli"}}, "FORLÌ", {"Nord|Alpina|Ab|Forli"}},
        SearchCase{"InvisibleFormatCharactersInTheTextIgnored",
                   {{"Nord", "Alpina", "Ab", "Forli"}},
                   "\u200Bfor\u200Fli\u00AD\uFEFF",
                   {"Nord|Alpina|Ab|Forli"}},
        SearchCase{"InvisibleFormatCharactersInANameIgnored",
                   {{"Nord", "Alpina", "Ab", "For\u200Dl\u2060i"}},
                   "forli",
                   {"Nord|Alpina|Ab|For\u200Dl\u2060i"}},
        SearchCase{"InvisibleFormatCharactersAloneAreNoWord", {{"Nord", "Alpina", "Ab", "For\u200Bli"}}, "\u200B", {}},
        SearchCase{"GroupsThenUpperLevelsFirstThenListOrder",
                   kTwoRegions,
                   "abr",
                   // Start with it: the two places Abriola, by province; a later word starts with it: Castel Abrico;
                   // the rest: Fabro.
                   {"Nord|Val Tèrmia|Ossa|Abriola", "Sud|Umbria|Perla|Abriola", "Nord|Val Tèrmia|Ossa|Castel Abrico",
                    "Sud|Umbria|Perla|Fabro"}},
        SearchCase{"WholeTextEqualToAnUpperName",
                   kTwoRegions,
                   "val termia",
                   {"Nord|Val Tèrmia", "Nord|Val Tèrmia|Ossa", "Nord|Val Tèrmia|Ossa|Abriola",
                    "Nord|Val Tèrmia|Ossa|Castel Abrico"}},
        SearchCase{
            "EveryWordInSomeName", kTwoRegions, "abr umbria", {"Sud|Umbria|Perla|Abriola", "Sud|Umbria|Perla|Fabro"}},
        SearchCase{"WordsInAnyOrderAndSpacing", kTwoRegions, "  perla   FAB ", {"Sud|Umbria|Perla|Fabro"}},
        SearchCase{"AWordMissingEverywhere", kTwoRegions, "abr zzz", {}},
        SearchCase{
            "EqualBeforeStartsWith",
            {{"Nord", "Alpina", "Ab", "Romano"}, {"Nord", "Alpina", "Ab", "Roma"}, {"Nord", "Alpina", "Ab", "Aroma"}},
            "roma",
            {"Nord|Alpina|Ab|Roma", "Nord|Alpina|Ab|Romano", "Nord|Alpina|Ab|Aroma"}},
        SearchCase{"WordStartsAfterApostropheAndHyphen",
                   {{"Nord", "Alpina", "Ab", "Sant'Angelo"},
                    {"Nord", "Alpina", "Ab", "Arcangelo"},
                    {"Nord", "Alpina", "Ab", "Reggio-Angeli"}},
                   "angel",
                   {"Nord|Alpina|Ab|Reggio-Angeli", "Nord|Alpina|Ab|Sant'Angelo", "Nord|Alpina|Ab|Arcangelo"}},
        SearchCase{"NamesThatFoldAlikeInTheListsOrder",
                   {{"Nord", "Alpina", "Ab", "Forlì"},
                    {"Nord", "Alpina", "Ab", "forli"},
                    {"Nord", "Alpina", "Ab", "FORLI"},
                    {"Nord", "Alpina", "Ab", "Forli"}},
                   "forli",
                   {"Nord|Alpina|Ab|FORLI", "Nord|Alpina|Ab|Forli", "Nord|Alpina|Ab|forli", "Nord|Alpina|Ab|Forlì"}},
        SearchCase{
            "SharedCityNamesEachOnceByProvince",
            {{"Nord", "Alpina", "Zeta", "Roma"}, {"Sud", "Isole", "Beta", "Roma"}, {"Sud", "Isole", "Beta", "Roma"}},
            "roma",
            {"Sud|Isole|Beta|Roma", "Nord|Alpina|Zeta|Roma"}},
        SearchCase{
            "RegionOfTwoZonesOnceWithItsFirstRowsZone",
            {{"Sud", "Molise", "Campo", "a"}, {"Nord", "Molise", "Isernia", "b"}},
            "molise",
            // Molise's first row in the region index is Campo's, of the zone Sud.
            {"Sud|Molise", "Sud|Molise|Campo", "Nord|Molise|Isernia", "Sud|Molise|Campo|a", "Nord|Molise|Isernia|b"}},
        SearchCase{
            "UpperLevelsZoneToProvince", {{"Bo", "Bo", "Bo", "Bo"}}, "bo", {"Bo", "Bo|Bo", "Bo|Bo|Bo", "Bo|Bo|Bo|Bo"}},
        SearchCase{"NullNamesAreEmptyAndNoResults",
                   {{"Nord", "", "", "Abete"}, {"", "", "", "Abete"}},
                   "abe",
                   {"|||Abete", "Nord|||Abete"}},
        SearchCase{"NullNamesMatchNothing", {{"Nord", "", "", "Abete"}}, "nord", {"Nord", "Nord|||Abete"}},
        SearchCase{"EmptyText", kTwoRegions, "", {}}, SearchCase{"WhiteSpaceOnly", kTwoRegions, " \t ", {}}),
    [](const auto& info) { return std::string(info.param.label); });

const std::vector<Row> kCountry = {{"Nord", "Piemonte", "Torino", "Torino"},
                                   {"Nord", "Piemonte", "Torino", "Moncalieri"},
                                   {"Nord", "Lombardia", "Milano", "Milano"},
                                   {"Sud", "Campania", "Napoli", "Napoli"},
                                   {"Sud", "Campania", "Napoli", "Pozzuoli"},
                                   {"Centro", "Lazio", "Frosinone", "Frosinone"},
                                   {"Centro", "Lazio", "Frosinone", "Anagni"},
                                   {"Nord", "Emilia-Romagna", "Forlì", "Forlì"},
                                   {"Nord", "Emilia-Romagna", "Bologna", "Castel San Pietro"},
                                   {"Estero", "Baviera", "Monaco", "München"}};

// A word of five letters or more may hold one typo, of nine or more two, where a name or a later word of it begins
// with a text near the word. The groups are the same with those typos, after the results without.
INSTANTIATE_TEST_SUITE_P(
    Typos, PlaceSearchTest,
    ::testing::Values(
        SearchCase{"LetterInsertedWhereTheNameHasAnAccent", kCountry, "muenchen", {"Estero|Baviera|Monaco|München"}},
        // The province equals the text, with one typo, and so does the city; its other places hold it in the
        // province's name.
        SearchCase{"LetterDeletedInAProvincesName",
                   kCountry,
                   "napli",
                   {"Sud|Campania|Napoli", "Sud|Campania|Napoli|Napoli", "Sud|Campania|Napoli|Pozzuoli"}},
        SearchCase{"LetterReplaced",
                   kCountry,
                   "torimo",
                   {"Nord|Piemonte|Torino", "Nord|Piemonte|Torino|Torino", "Nord|Piemonte|Torino|Moncalieri"}},
        SearchCase{"NeighboursSwapped",
                   kCountry,
                   "tornio",
                   {"Nord|Piemonte|Torino", "Nord|Piemonte|Torino|Torino", "Nord|Piemonte|Torino|Moncalieri"}},
        SearchCase{"FourLettersHoldNone", kCountry, "romq", {}},
        // "milan", the start of Milano, one typo away: the names start with the text rather than equal it.
        SearchCase{"FiveLettersHoldOne", kCountry, "milam", {"Nord|Lombardia|Milano", "Nord|Lombardia|Milano|Milano"}},
        SearchCase{"EightLettersHoldOne",
                   kCountry,
                   "forsinon",
                   {"Centro|Lazio|Frosinone", "Centro|Lazio|Frosinone|Frosinone", "Centro|Lazio|Frosinone|Anagni"}},
        SearchCase{"EightLettersHoldNotTwo", kCountry, "forsinoe", {}},
        SearchCase{"NineLettersHoldTwo",
                   kCountry,
                   "forsinoen",
                   {"Centro|Lazio|Frosinone", "Centro|Lazio|Frosinone|Frosinone", "Centro|Lazio|Frosinone|Anagni"}},
        SearchCase{"AccentsIgnoredWithATypo",
                   kCountry,
                   "FÒRLII",
                   {"Nord|Emilia-Romagna|Forlì", "Nord|Emilia-Romagna|Forlì|Forlì"}},
        SearchCase{"TwoWordsOneTypoEach",
                   kCountry,
                   "tornio piemonet",
                   {"Nord|Piemonte|Torino", "Nord|Piemonte|Torino|Moncalieri", "Nord|Piemonte|Torino|Torino"}},
        SearchCase{"TypoInALaterWord", kCountry, "pietor", {"Nord|Emilia-Romagna|Bologna|Castel San Pietro"}},
        // Zromano holds the text as it is, though only in the last group; Romana needs a typo.
        SearchCase{"ExactResultsBeforeTypos",
                   {{"Nord", "Alpina", "Ab", "Romana"}, {"Nord", "Alpina", "Ab", "Zromano"}},
                   "romano",
                   {"Nord|Alpina|Ab|Zromano", "Nord|Alpina|Ab|Romana"}},
        // Carbonaria is one typo from the text, Carbonnaira two: Alfa, before Zeta in the lists, comes after it.
        SearchCase{"FewerTyposFirst",
                   {{"Nord", "Alpina", "Carbonnaira", "Alfa"}, {"Nord", "Alpina", "Carbonaria", "Zeta"}},
                   "carbonara",
                   {"Nord|Alpina|Carbonaria", "Nord|Alpina|Carbonaria|Zeta", "Nord|Alpina|Carbonnaira",
                    "Nord|Alpina|Carbonnaira|Alfa"}}),
    [](const auto& info) { return std::string(info.param.label); });

struct PartsCase {
    const char* label;
    std::vector<Row> rows;
    std::string text;
    std::size_t result;  // from 0
    std::string marked;  // the result as Describe writes it, each part shown in brackets
};
void PrintTo(const PartsCase& c, std::ostream* os) { *os << c.label; }

class MatchedPartsTest : public ::testing::TestWithParam<PartsCase> {};

TEST_P(MatchedPartsTest, ShowWhereEachWordIs) {
    const PartsCase& c = GetParam();
    const Places places = MakePlaces(c.rows);
    const std::vector<SearchResult> results = places.Search().Find(c.text, 50);
    ASSERT_LT(c.result, results.size());
    const SearchResult& result = results[c.result];
    const std::array<std::vector<TextSpan>, 4> parts = places.Search().MatchedParts(c.text, result);
    std::string marked;
    for (std::size_t level = 0; level <= Ordinal(result.level); ++level) {
        const std::string_view name = places.DistinctName(result.names[level]);
        std::size_t at = 0;
        if (level > 0) marked += "|";
        for (const TextSpan& part : parts[level]) {
            marked += std::string(name.substr(at, part.first - at)) + "[" +
                      std::string(name.substr(part.first, part.end - part.first)) + "]";
            at = part.end;
        }
        marked += name.substr(at);
    }
    EXPECT_EQ(marked, c.marked);
}

INSTANTIATE_TEST_SUITE_P(
    Search, MatchedPartsTest,
    ::testing::Values(
        PartsCase{"NameStart", kTwoRegions, "abr", 0, "Nord|Val Tèrmia|Ossa|[Abr]iola"},
        PartsCase{"InsideAName", kTwoRegions, "bri", 0, "Sud|Um[bri]a"},
        PartsCase{"AWordStartBeforeTheFirstPlace",
                  {{"Nord", "Alpina", "Ab", "Foro Romano"}},
                  "ro",
                  0,
                  "Nord|Alpina|Ab|Foro [Ro]mano"},
        PartsCase{"AccentsAndCaseInTheName", {{"Nord", "Alpina", "Ab", "CITTÀ"}}, "citta", 0, "Nord|Alpina|Ab|[CITTÀ]"},
        PartsCase{"ALetterThatFoldsIntoTwo",
                  {{"Nord", "Alpina", "Ab", "Großdorf"}},
                  "grossd",
                  0,
                  "Nord|Alpina|Ab|[Großd]orf"},
        PartsCase{"WordsInTwoNames", kTwoRegions, "abr umbria", 0, "Sud|[Umbria]|Perla|[Abr]iola"},
        PartsCase{"TwoWordsInOneName", kTwoRegions, "val termia", 0, "Nord|[Val] [Tèrmia]"},
        PartsCase{"EveryNameThatHoldsIt", {{"Bo", "Bo", "Bo", "Bo"}}, "bo", 3, "[Bo]|[Bo]|[Bo]|[Bo]"},
        PartsCase{"AWordWithATypo", kCountry, "tornio", 1, "Nord|Piemonte|[Torino]|[Torino]"},
        PartsCase{"ALaterWordWithATypo", kCountry, "pietor", 0, "Nord|Emilia-Romagna|Bologna|Castel San [Pietro]"},
        PartsCase{"ATypoInsideABeginning", kCountry, "milam", 1, "Nord|Lombardia|[Milan]o|[Milan]o"},
        PartsCase{"ALetterLeftOut", kCountry, "muenchen", 0, "Estero|Baviera|Monaco|[München]"},
        // Torino holds the first word with one typo, Piemonte the second as it is.
        PartsCase{"ATypoAndAWordAsItIs", kCountry, "tornio piemonte", 2, "Nord|[Piemonte]|[Torino]|[Torino]"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(PlaceSearchLimitTest, KeepsTheBestUpToTheLimit) {
    std::vector<Row> rows;
    for (char letter = 'z'; letter >= 'a'; --letter)
        rows.push_back({"Nord", "Alpina", "Ab", std::string("x") + letter});
    rows.push_back({"Nord", "Alpina", "Ab", "x"});
    const Places places = MakePlaces(rows);
    EXPECT_EQ(Describe(places, places.Search().Find("x", 3)),
              (std::vector<std::string>{"Nord|Alpina|Ab|x", "Nord|Alpina|Ab|xa", "Nord|Alpina|Ab|xb"}));
    EXPECT_TRUE(places.Search().Find("x", 0).empty());
}

// The search reads the model's names: made, then moved with its places, it finds what it found where it was made.
TEST(PlaceSearchLimitTest, MovesWithItsPlaces) {
    Places places = MakePlaces(kTwoRegions);
    const std::vector<std::string> found = Describe(places, places.Search().Find("abr", 50));
    ASSERT_EQ(found.size(), 4u);
    const Places moved = std::move(places);
    places = MakePlaces({{"Ovest", "Mare", "Riva", "Abraso"}});
    EXPECT_EQ(Describe(moved, moved.Search().Find("abr", 50)), found);
}

// The oracle: every candidate result tested one by one, each with what puts it in its place, then sorted.
class Oracle {
public:
    explicit Oracle(const Places& places) {
        // The lists' order: folded, lower-cased, as it is.
        std::vector<std::tuple<std::string, std::string, std::string, int>> keys;
        for (int number = 0; number < places.NameCount(); ++number) {
            const std::string_view name = places.DistinctName(number);
            mFolded.push_back(Fold(name));
            keys.push_back({mFolded.back(), ToLower(name), std::string(name), number});
        }
        std::sort(keys.begin(), keys.end());
        mOrder.resize(keys.size());
        for (std::size_t at = 0; at < keys.size(); ++at)
            mOrder[static_cast<std::size_t>(std::get<3>(keys[at]))] = static_cast<int>(at);
        for (Level level : {Level::Zone, Level::Region, Level::Province}) {
            std::set<std::string_view> seen;
            for (int row = 0; row < places.RowCount(); ++row) {
                const std::string_view name = places.Name(row, level);
                if (name.empty() || !seen.insert(name).second) continue;
                const int first = places.Index(level).RowAt(*places.FirstPosition(level, name));
                SearchResult result{level, {-1, -1, -1, -1}};
                for (std::size_t above = 0; above <= Ordinal(level); ++above)
                    result.names[above] = places.NameNumber(first, kLevels[above]);
                mCandidates.push_back(result);
            }
        }
        std::set<std::array<int, 4>> seen;
        for (int row = 0; row < places.RowCount(); ++row) {
            const std::array<int, 4> names{places.NameNumber(row, Level::Zone), places.NameNumber(row, Level::Region),
                                           places.NameNumber(row, Level::Province),
                                           places.NameNumber(row, Level::City)};
            if (seen.insert(names).second) mCandidates.push_back({Level::City, names});
        }
    }

    // A result holds each word in one of its names, as it is or with no more typos than the word may hold, from the
    // name's start or a later word's (after a space). Its typos are the sum of each word's fewest.
    std::vector<SearchResult> Find(const std::string& text, std::size_t limit) const {
        const std::string folded = Fold(text);
        std::vector<std::string> words;
        for (std::size_t start = 0; start < folded.size();) {
            const std::size_t end = std::min(folded.find(' ', start), folded.size());
            const std::string word = folded.substr(start, end - start);
            if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(word);
            start = end + 1;
        }
        const std::u32string letters = CodePoints(folded);
        const int textAllowed = TyposAllowed(letters.size());
        std::map<std::string, std::vector<int>> typosOf;  // by word, then name number; each worked out once
        const auto wordTypos = [&](const std::string& word, int name) {
            std::vector<int>& typos = typosOf[word];
            typos.resize(mFolded.size(), -1);
            int& known = typos[static_cast<std::size_t>(name)];
            if (known < 0) known = WordTypos(word, mFolded[static_cast<std::size_t>(name)]);
            return known;
        };
        // Each result with what puts it in its place: its typos, group, whether a place, level, and the places in the
        // lists' order of its names from its own up.
        std::vector<std::pair<std::tuple<int, int, bool, Level, std::vector<int>>, SearchResult>> found;
        for (const SearchResult& candidate : mCandidates) {
            int typos = 0;
            const bool holdsAll = std::all_of(words.begin(), words.end(), [&](const std::string& word) {
                int fewest = std::numeric_limits<int>::max();
                for (std::size_t level = 0; level <= Ordinal(candidate.level); ++level)
                    fewest = std::min(fewest, wordTypos(word, candidate.names[level]));
                typos += fewest;
                return fewest <= TyposAllowed(CodePoints(word).size());
            });
            if (folded.empty() || !holdsAll) continue;
            const std::string& own = mFolded[static_cast<std::size_t>(candidate.Own())];
            // The groups: the own name equals the text, starts with it, a later word of it does; with typos, a text
            // within as many typos as the whole text's letters allow.
            const auto near = [&](const std::string& from) {
                return typos == 0 ? from.rfind(folded, 0) == 0
                                  : test::ReferencePrefix(letters, from).typos <= textAllowed;
            };
            int group = 3;
            if (typos == 0 ? own == folded : test::ReferenceTypos(letters, CodePoints(own)) <= textAllowed)
                group = 0;
            else if (near(own))
                group = 1;
            else
                for (std::size_t space = own.find(' '); group == 3 && space != std::string::npos;
                     space = own.find(' ', space + 1))
                    if (near(own.substr(space + 1))) group = 2;
            std::vector<int> order;
            for (std::size_t level = Ordinal(candidate.level) + 1; level-- > 0;)
                order.push_back(mOrder[static_cast<std::size_t>(candidate.names[level])]);
            found.push_back({{typos, group, candidate.level == Level::City, candidate.level, order}, candidate});
        }
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<SearchResult> results;
        for (std::size_t k = 0; k < found.size() && k < limit; ++k) results.push_back(found[k].second);
        return results;
    }

private:
    // The fewest typos with which a folded name holds a word: none when it is inside the name; otherwise the fewest
    // of the beginnings of the name and of its later words.
    static int WordTypos(const std::string& word, const std::string& name) {
        if (name.find(word) != std::string::npos) return 0;
        const std::u32string letters = CodePoints(word);
        int fewest = test::ReferencePrefix(letters, name).typos;
        for (std::size_t space = name.find(' '); space != std::string::npos; space = name.find(' ', space + 1))
            fewest = std::min(fewest, test::ReferencePrefix(letters, name.substr(space + 1)).typos);
        return fewest;
    }

    std::vector<std::string> mFolded;  // each name folded, by its number
    std::vector<int> mOrder;           // each name's place in the lists' order, by its number
    std::vector<SearchResult> mCandidates;
};

// The generated names have no apostrophes or hyphens, so the oracle's words start after spaces only.
TEST(PlaceSearchOracleTest, AgreesOnGeneratedPlaces) {
    const Places places = MakePlaces(test::GenerateRows(3000, 7));
    const Oracle oracle(places);
    for (const std::string text :
         {"a", "ro", "ROMA", "roma ", "forli", "FORLÌ", "la", "ì", "monte", "monte s", "sud", "ab", "a b", "ca ro",
          "sa no", "vi ca", "n", "o", "ancona sud", "x", "eboli mo",
          // With typos: each kind, in words of four letters (none forgiven) to nine (two), alone and two together.
          "rmoa", "forlii", "frlì", "zagaorlo", "zagralo", "zgaralo", "anocna sud", "ancoan sdu", "monet di sopra",
          "monte sna vito", "eobli mo", "montesanvito", "mnote san vtio"}) {
        const std::vector<std::string> all = Describe(places, oracle.Find(text, 100000));
        for (std::size_t limit : {std::size_t{50}, std::size_t{100000}})
            EXPECT_EQ(Describe(places, places.Search().Find(text, limit)),
                      std::vector(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(limit, all.size()))))
                << text << ", at most " << limit;
    }
}

// Texts made from the places' own names with typos put in at random, of every kind, some cut short, one name or two.
TEST(PlaceSearchOracleTest, AgreesOnNamesWithTyposAtRandom) {
    const std::vector<Row> rows = test::GenerateRows(3000, 13);
    const Places places = MakePlaces(rows);
    const Oracle oracle(places);
    std::mt19937 random(17);
    const auto below = [&](std::size_t bound) { return static_cast<std::size_t>(random() % bound); };
    // The generated names fold to ASCII, whose bytes are letters.
    const auto typo = [&](std::string& text) {
        if (text.size() < 2) return;
        const std::size_t at = below(text.size() - 1);
        switch (below(4)) {
        case 0: text.insert(at, 1, "aeiorst"[below(7)]); break;
        case 1: text.erase(at, 1); break;
        case 2: text[at] = "aeiorst"[below(7)]; break;
        default: std::swap(text[at], text[at + 1]);
        }
    };
    for (int round = 0; round < 40; ++round) {
        const Row& row = rows[below(rows.size())];
        std::string text = Fold(row[below(4)]);
        if (below(3) == 0) text += " " + Fold(row[below(4)]);
        for (std::size_t typos = below(4); typos > 0; --typos) typo(text);
        if (below(4) == 0) text.resize(text.size() - below(text.size()));
        EXPECT_EQ(Describe(places, places.Search().Find(text, 50)), Describe(places, oracle.Find(text, 50))) << text;
    }
}

// Enough names that a word most of them hold ("a", "e", "o") is looked for name by name as the results need it,
// beside a rare word whose holders the index gives.
TEST(PlaceSearchOracleTest, AgreesWhereWordsAreHeldByThousandsOfNames) {
    const Places places = MakePlaces(test::GenerateRows(12000, 11));
    const Oracle oracle(places);
    for (const std::string text : {"a", "a e", "e ro", "o sa", "a x", "ro a", "an o i"})
        EXPECT_EQ(Describe(places, places.Search().Find(text, 50)), Describe(places, oracle.Find(text, 50))) << text;
}

}  // namespace
}  // namespace norvanta::data
