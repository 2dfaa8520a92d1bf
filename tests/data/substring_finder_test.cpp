#include "data/substring_finder.h"

#include "tests/data/places_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace norvanta::data {
namespace {

using test::MakeCities;

// Every position a new finder stops at, until it finds nothing more.
std::vector<int> AllHits(const Places& places, Level level, const std::string& text) {
    SubstringFinder finder(places, level);
    std::vector<int> hits;
    while (const std::optional<int> position = finder.Next(text)) hits.push_back(*position);
    return hits;
}

struct Walk {
    const char* label;
    std::vector<std::string> cities;  // the city index holds them in code-unit order
    std::string text;
    std::vector<int> hits;
};
void PrintTo(const Walk& c, std::ostream* os) { *os << c.label; }

class SubstringFinderWalkTest : public ::testing::TestWithParam<Walk> {};

TEST_P(SubstringFinderWalkTest, StopsAtEachNextMatchingName) {
    const auto& c = GetParam();
    EXPECT_EQ(AllHits(MakeCities(c.cities), Level::City, c.text), c.hits);
}

INSTANTIATE_TEST_SUITE_P(
    SubstringFinder, SubstringFinderWalkTest,
    ::testing::Values(Walk{"AnywhereInTheName", {"Carbo", "Carta", "Scarpa"}, "car", {0, 1, 2}},
                      Walk{"IgnoresCaseOfText", {"Ancona", "Forlì", "Roma"}, "FORLÌ", {1}},
                      Walk{"RepeatsOfOneNameOnce", {"Carta", "Carta", "Carta", "Roma"}, "ar", {0}},
                      Walk{"CaseOnlyDifferenceIsARepeat", {"ROMA", "Roma", "roma"}, "rom", {0}},
                      // ROMA < Rieti < roma by code unit: only the last hit is remembered, so roma is a new name.
                      Walk{"NameAgainAfterAnother", {"ROMA", "Rieti", "roma"}, "r", {0, 1, 2}},
                      Walk{"NonMatchingNameBetweenRepeats", {"Carbo", "Carbo", "Dego", "Scarpa"}, "car", {0, 3}},
                      Walk{"EmptyTextStopsAtEachNewName", {"A", "a", "a", "b"}, "", {0, 3}},
                      Walk{"EmptyNameIsNoNewNameAtFirst", {"", "a"}, "", {1}},
                      Walk{"NoMatch", {"Carbo", "Carta"}, "x", {}}, Walk{"NoRows", {}, "a", {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(SubstringFinderTest, AfterNothingFindsNothingMore) {
    const Places places = MakeCities({"Carbo", "Roma"});
    SubstringFinder finder(places, Level::City);
    EXPECT_EQ(finder.Next("rom"), 1);
    EXPECT_EQ(finder.Next("rom"), std::nullopt);
    EXPECT_EQ(finder.Next("car"), std::nullopt);  // Carbo lies behind the walk
}

// Lower-cases the letters the generated names use, independently of the code under test.
std::string OracleLower(std::string text) {
    static const std::map<std::string, std::string> accented = {{"À", "à"}, {"È", "è"}, {"É", "é"}, {"Ì", "ì"}};
    for (const auto& [upper, lower] : accented)
        for (std::size_t at = text.find(upper); at != std::string::npos; at = text.find(upper, at))
            text.replace(at, upper.size(), lower);
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The expected stops: walking the index, each position whose lower-cased name contains the lower-cased
// text and is not the same lower-cased name as the stop before (an empty name before the first stop).
std::vector<int> OracleHits(const Places& places, Level level, const std::string& text) {
    std::vector<int> hits;
    std::string last;
    for (int k = 0; k < places.RowCount(); ++k) {
        const std::string name = OracleLower(std::string(places.NameAt(level, k, level)));
        if (name.find(OracleLower(text)) == std::string::npos || name == last) continue;
        hits.push_back(k);
        last = name;
    }
    return hits;
}

TEST(SubstringFinderTest, AgreesWithSubstringSearchOnGeneratedPlaces) {
    const Places places = test::MakePlaces(test::GenerateRows(1500, 99));
    for (Level level : kLevels) {
        for (const std::string text : {"a", "RO", "ì", "Ì", "monte ", "abc", "sa", "zzz"})
            EXPECT_EQ(AllHits(places, level, text), OracleHits(places, level, text))
                << "level " << Ordinal(level) << " \"" << text << "\"";
    }
}

}  // namespace
}  // namespace norvanta::data
