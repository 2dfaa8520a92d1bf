#include "data/substring_finder.h"

#include "tests/data/places_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <ostream>
#include <string>
#include <vector>

namespace norvanta {
namespace {

using test::MakeCities;
using test::Places;

// Every position the finder stops at, from a fresh Reset over the whole index until it returns false.
std::vector<int32_t> AllHits(const Places& P, PlaceField Field, const std::string& Text) {
    FindNextStr finder;
    finder.Reset(P.table, Field, P.Index(Field), 1, P.rowCount);
    std::vector<int32_t> hits;
    int32_t position = 0;
    while (finder.FindNext(Text, position)) hits.push_back(position);
    return hits;
}

struct Walk {
    const char* label;
    std::vector<std::string> cities;  // the city index holds them in code-unit order
    std::string text;
    std::vector<int32_t> hits;
};
void PrintTo(const Walk& c, std::ostream* os) { *os << c.label; }

class FindNextTest : public ::testing::TestWithParam<Walk> {};

TEST_P(FindNextTest, StopsAtEachNextMatchingName) {
    const auto& c = GetParam();
    EXPECT_EQ(AllHits(MakeCities(c.cities), Citta, c.text), c.hits);
}

INSTANTIATE_TEST_SUITE_P(
    SubstringFinder, FindNextTest,
    ::testing::Values(
        Walk{"AnywhereInTheName", {"Carbo", "Carta", "Scarpa"}, "car", {1, 2, 3}},
        Walk{"IgnoresCaseOfText", {"Ancona", "Forlì", "Roma"}, "FORLÌ", {2}},
        Walk{"RepeatsOfOneNameOnce", {"Carta", "Carta", "Carta", "Roma"}, "ar", {1}},
        Walk{"CaseOnlyDifferenceIsARepeat", {"ROMA", "Roma", "roma"}, "rom", {1}},
        // ROMA < Rieti < roma by code unit: only the last hit is remembered, so roma is a new name.
        Walk{"NameAgainAfterAnother", {"ROMA", "Rieti", "roma"}, "r", {1, 2, 3}},
        Walk{"NonMatchingNameBetweenRepeats", {"Carbo", "Carbo", "Dego", "Scarpa"}, "car", {1, 4}},
        Walk{"EmptyTextStopsAtEachNewName", {"A", "a", "a", "b"}, "", {1, 4}},
        Walk{"EmptyNameIsNoNewNameAtFirst", {"", "a"}, "", {2}},
        Walk{"NoMatch", {"Carbo", "Carta"}, "x", {}},
        Walk{"NoRows", {}, "a", {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(FindNextStrTest, AfterFalseStaysFalseAndLeavesPositionAlone) {
    const Places places = MakeCities({"Carbo", "Roma"});
    FindNextStr finder;
    finder.Reset(places.table, Citta, places.Index(Citta), 1, places.rowCount);
    int32_t position = 0;
    ASSERT_TRUE(finder.FindNext("rom", position));
    EXPECT_EQ(position, 2);
    EXPECT_FALSE(finder.FindNext("rom", position));
    EXPECT_FALSE(finder.FindNext("car", position));  // Carbo lies behind the walk
    EXPECT_EQ(position, 2);
}

TEST(FindNextStrTest, ResetStartsANewWalkWithinItsBounds) {
    const Places places = MakeCities({"Carbo", "Carta", "Scarpa", "Zocca"});
    FindNextStr finder;
    int32_t position = 0;
    finder.Reset(places.table, Citta, places.Index(Citta), 1, 4);
    ASSERT_TRUE(finder.FindNext("car", position));
    finder.Reset(places.table, Citta, places.Index(Citta), 2, 3);
    ASSERT_TRUE(finder.FindNext("car", position));
    EXPECT_EQ(position, 2);  // Carbo, found before the Reset, is forgotten; position 1 is outside the walk
    ASSERT_TRUE(finder.FindNext("car", position));
    EXPECT_EQ(position, 3);
    EXPECT_FALSE(finder.FindNext("", position));
}

TEST(FindNextStrTest, BoundsOutsideTheIndexThrow) {
    const Places places = MakeCities({"Carbo", "Carta"});
    FindNextStr finder;
    EXPECT_THROW(finder.Reset(places.table, Citta, places.Index(Citta), 0, 2), std::out_of_range);
    EXPECT_THROW(finder.Reset(places.table, Citta, places.Index(Citta), 1, 3), std::out_of_range);
    EXPECT_THROW(finder.Reset(places.table, Citta, places.Index(Citta), 3, 1), std::out_of_range);
}

// Lower-cases the letters the generated names use, independently of the code under test.
std::string OracleLower(std::string Text) {
    static const std::map<std::string, std::string> accented = {{"À", "à"}, {"È", "è"}, {"É", "é"}, {"Ì", "ì"}};
    for (const auto& [upper, lower] : accented)
        for (size_t at = Text.find(upper); at != std::string::npos; at = Text.find(upper, at))
            Text.replace(at, upper.size(), lower);
    for (char& c : Text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return Text;
}

// The expected stops: walking the index, each position whose lower-cased name contains the lower-cased
// text and is not the same lower-cased name as the stop before (an empty name before the first stop).
std::vector<int32_t> OracleHits(const Places& P, PlaceField Field, const std::string& Text) {
    std::vector<int32_t> hits;
    std::string last;
    for (int32_t k = 1; k <= P.rowCount; ++k) {
        const std::string name = OracleLower(P.Entry(Field, k));
        if (name.find(OracleLower(Text)) == std::string::npos || name == last) continue;
        hits.push_back(k);
        last = name;
    }
    return hits;
}

TEST(FindNextStrTest, AgreesWithSubstringSearchOnGeneratedPlaces) {
    const Places places = test::MakePlaces(test::GenerateRows(1500, 99));
    for (int16_t f = 1; f <= 4; ++f) {
        const auto field = static_cast<PlaceField>(f);
        for (const std::string text : {"a", "RO", "ì", "Ì", "monte ", "abc", "sa", "zzz"})
            EXPECT_EQ(AllHits(places, field, text), OracleHits(places, field, text)) << "field " << f << " \"" << text << "\"";
    }
}

}  // namespace
}  // namespace norvanta
