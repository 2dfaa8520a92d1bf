// Search as you type: which places and upper-level names a text finds, and in which order; a table of cases, then
// the search against a plain oracle on generated places.
#include "data/place_search.h"
#include "data/text.h"
#include "tests/data/places_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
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
    explicit Oracle(const Places& places) : mPlaces(places) {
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

    std::vector<SearchResult> Find(const std::string& text, std::size_t limit) const {
        const std::string folded = Fold(text);
        std::vector<std::string> words;
        for (std::size_t start = 0; start < folded.size();) {
            const std::size_t end = std::min(folded.find(' ', start), folded.size());
            words.push_back(folded.substr(start, end - start));
            start = end + 1;
        }
        using Key = std::tuple<std::string, std::string, std::string>;
        const auto keyOf = [this](int number) {
            const std::string_view name = mPlaces.DistinctName(number);
            return Key{Fold(name), ToLower(name), std::string(name)};
        };
        std::vector<std::pair<std::tuple<int, bool, Level, std::vector<Key>>, SearchResult>> found;
        for (const SearchResult& candidate : mCandidates) {
            const bool holdsAll = std::all_of(words.begin(), words.end(), [&](const std::string& word) {
                for (std::size_t level = 0; level <= Ordinal(candidate.level); ++level)
                    if (Fold(mPlaces.DistinctName(candidate.names[level])).find(word) != std::string::npos) return true;
                return false;
            });
            if (folded.empty() || !holdsAll) continue;
            const std::string own = Fold(mPlaces.DistinctName(candidate.Own()));
            int group = 3;
            if (own == folded)
                group = 0;
            else if (own.rfind(folded, 0) == 0)
                group = 1;
            else if (own.find(" " + folded) != std::string::npos)
                group = 2;
            std::vector<Key> keys{keyOf(candidate.Own())};
            for (std::size_t level = Ordinal(candidate.level); level-- > 0;)
                keys.push_back(keyOf(candidate.names[level]));
            found.push_back({{group, candidate.level == Level::City, candidate.level, keys}, candidate});
        }
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<SearchResult> results;
        for (std::size_t k = 0; k < found.size() && k < limit; ++k) results.push_back(found[k].second);
        return results;
    }

private:
    const Places& mPlaces;
    std::vector<SearchResult> mCandidates;
};

// The generated names have no apostrophes or hyphens, so the oracle's words start after spaces only.
TEST(PlaceSearchOracleTest, AgreesOnGeneratedPlaces) {
    const Places places = MakePlaces(test::GenerateRows(3000, 7));
    const Oracle oracle(places);
    for (const std::string text :
         {"a",  "ro",  "ROMA",  "roma ", "forli", "FORLÌ", "la", "ì",          "monte", "monte s", "sud",
          "ab", "a b", "ca ro", "sa no", "vi ca", "n",     "o",  "ancona sud", "x",     "eboli mo"}) {
        for (std::size_t limit : {std::size_t{50}, std::size_t{100000}})
            EXPECT_EQ(Describe(places, places.Search().Find(text, limit)), Describe(places, oracle.Find(text, limit)))
                << text << ", at most " << limit;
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
