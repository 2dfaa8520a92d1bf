// The lists' items: the names a walk of runs of an index gives (ListItems), and the tables that show them sorted
// (ListOrder), each against an obvious oracle on generated places full of names that differ only in case, empty
// names and names shared by several levels: every index, every level from the index's own down, every range of
// runs.
#include "data/list_order.h"

#include "data/text.h"
#include "tests/data/places_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace norvanta::data {
namespace {

std::shared_ptr<const Places> GeneratedPlaces(int rows, uint32_t seed) {
    return std::make_shared<const Places>(test::MakePlaces(test::GenerateRows(rows, seed)));
}

// The walk as the window's lists were first filled: trackers start as the empty name and take each name met; a
// name is added when it differs from its tracker, a city always.
std::vector<std::string> WalkedNames(const Places& places, Level order, Level level, int first, int end) {
    std::vector<std::string> names;
    std::string tracker;
    for (int position = first; position < end; ++position) {
        const std::string name(places.NameAt(order, position, level));
        if (level == Level::City || name != tracker) names.push_back(name);
        tracker = name;
    }
    return names;
}

std::vector<std::string> NamesOf(const ListItems& items) {
    std::vector<std::string> names;
    items.ForEach([&](int name) { names.emplace_back(items.Name(name)); });
    return names;
}

// Ranks that make names equal when they differ only in case, so that items of one rank keep the order added.
std::vector<int> RanksIgnoringCase(const Places& places) {
    std::map<std::string, int> rankOf;
    for (int name = 0; name < places.NameCount(); ++name) rankOf.emplace(ToLower(places.DistinctName(name)), 0);
    int next = 0;
    for (auto& [lower, rank] : rankOf) rank = next++;
    std::vector<int> ranks;
    for (int name = 0; name < places.NameCount(); ++name)
        ranks.push_back(rankOf.at(ToLower(places.DistinctName(name))));
    return ranks;
}

// Calls check(order, level, firstRun, endRun) for every index, level from the index's own down, and range of runs
// (of at most longest runs).
template <typename Check>
void ForEveryList(const Places& places, Check check, int longest = INT_MAX) {
    for (Level order : kLevels)
        for (std::size_t level = Ordinal(order); level < kLevels.size(); ++level) {
            const int runs = places.Runs(order).Count();
            for (int first = 0; first <= runs; ++first)
                for (int end = first; end <= runs && end - first <= longest; ++end)
                    check(order, kLevels[level], first, end);
        }
}

// The items of the list, as the order shows them, against the walk's items sorted by rank, ties as added.
void ExpectSortedByRank(const ListOrder& order, const std::vector<int>& ranks, const ListItems& items) {
    std::vector<int> expected;
    items.ForEach([&](int name) { expected.push_back(name); });
    std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) { return ranks[a] < ranks[b]; });
    const SortedItems sorted = order.Sorted(items);
    std::vector<int> shown;
    for (int k = 0; k < sorted.Size(); ++k) shown.push_back(sorted.NameNumber(k));
    ASSERT_EQ(shown, expected) << "index " << Ordinal(items.order) << ", level " << Ordinal(items.level) << ", runs "
                               << items.firstRun << ".." << items.endRun;
}

TEST(ListItemsTest, WalkTheRunsAsTheTrackersDo) {
    for (const uint32_t seed : {1u, 2u, 3u}) {
        const std::shared_ptr<const Places> places = GeneratedPlaces(40, seed);
        ForEveryList(*places, [&](Level order, Level level, int first, int end) {
            const ListItems items{places, order, level, first, end};
            const auto [from, to] = items.Positions();
            ASSERT_EQ(NamesOf(items), WalkedNames(*places, order, level, from, to))
                << "seed " << seed << ", index " << Ordinal(order) << ", level " << Ordinal(level) << ", runs " << first
                << ".." << end;
        });
        EXPECT_EQ(NamesOf(ListItems::AllOf(places, Level::Province)),
                  WalkedNames(*places, Level::Zone, Level::Province, 0, places->RowCount()));
    }
}

TEST(ListItemsTest, RunsHoldEachNameOfTheLevelOnce) {
    const std::shared_ptr<const Places> places = GeneratedPlaces(60, 4);
    for (Level level : kLevels) {
        const NameRuns& runs = places->Runs(level);
        ASSERT_GT(runs.Count(), 1);
        EXPECT_EQ(runs.Start(0), 0);
        EXPECT_EQ(runs.End(runs.Count() - 1), places->RowCount());
        for (int run = 0; run < runs.Count(); ++run) {
            EXPECT_EQ(runs.RunOf(runs.NameNumber(run)), run);
            if (run > 0) {
                EXPECT_LT(runs.NameNumber(run - 1), runs.NameNumber(run));
            }
            for (int position = runs.Start(run); position < runs.End(run); ++position)
                EXPECT_EQ(places->NameNumber(places->Index(level).RowAt(position), level), runs.NameNumber(run));
        }
    }
    std::set<std::string> zones;
    for (int row = 0; row < places->RowCount(); ++row) zones.emplace(places->Name(row, Level::Zone));
    for (int name = 0; name < places->NameCount(); ++name)
        EXPECT_EQ(places->Runs(Level::Zone).RunOf(name).has_value(),
                  zones.count(std::string(places->DistinctName(name))) == 1);
    EXPECT_THROW(places->Runs(Level::City).Start(-1), std::out_of_range);
}

TEST(ListOrderTest, ShowsTheItemsSortedByRankEqualRanksAsAdded) {
    for (const uint32_t seed : {5u, 6u}) {
        const std::shared_ptr<const Places> places = GeneratedPlaces(50, seed);
        const std::vector<int> ranks = RanksIgnoringCase(*places);
        const ListOrder order(places, ranks);
        ForEveryList(*places, [&](Level index, Level level, int first, int end) {
            ExpectSortedByRank(order, ranks, {places, index, level, first, end});
        });
    }
}

// What a thread that must not wait is told: an index is ready once it and its runs are made, an index's lists once
// their tables are too, each level on its own.
TEST(ListOrderTest, SaysWhichIndexesListsAreReadyWithoutWaiting) {
    const std::shared_ptr<const Places> places = GeneratedPlaces(50, 7);
    const ListOrder order(places, RanksIgnoringCase(*places));
    for (Level level : kLevels) {
        EXPECT_FALSE(places->IndexReady(level));
        EXPECT_FALSE(order.Ready(level));
    }
    places->Index(Level::Region);
    EXPECT_FALSE(places->IndexReady(Level::Region));  // its runs are not found yet
    places->Runs(Level::Region);
    EXPECT_TRUE(places->IndexReady(Level::Region));
    EXPECT_FALSE(order.Ready(Level::Region));
    order.Prepare(Level::Region);
    EXPECT_TRUE(order.Ready(Level::Region));
    for (Level level : {Level::Zone, Level::Province, Level::City}) {
        EXPECT_FALSE(places->IndexReady(level));
        EXPECT_FALSE(order.Ready(level));
    }
}

// Runs of thousands of places take their items from tables made beforehand, smaller ones sort theirs at the fill:
// places with a few zones and regions, all differing only in case, so that fills of several runs merge parts of
// both kinds.
TEST(ListOrderTest, LargeRunsShowTheSameOrderAsSmallOnes) {
    std::vector<test::Row> rows = test::GenerateRows(30000, 9);
    const std::vector<std::string> zones = {"Roma", "ROMA", "roma", "Ab"};
    const std::vector<std::string> regions = {"Forlì", "FORLÌ", "forlì", "", "Éboli", "eboli", "Ancona"};
    for (std::size_t row = 0; row < rows.size(); ++row) {
        rows[row][0] = zones[row * 7 % zones.size()];
        rows[row][1] = regions[row * 5 % regions.size()];
    }
    const auto places = std::make_shared<const Places>(test::MakePlaces(rows));
    const std::vector<int> ranks = RanksIgnoringCase(*places);
    const ListOrder order(places, ranks);
    ForEveryList(
        *places,
        [&](Level index, Level level, int first, int end) {
            ExpectSortedByRank(order, ranks, {places, index, level, first, end});
        },
        3);
    ExpectSortedByRank(order, ranks, ListItems::AllOf(places, Level::City));
}

TEST(ListOrderTest, SortedItemsOutliveTheOrderAndTheirPlaces) {
    std::shared_ptr<const Places> places = GeneratedPlaces(30, 7);
    const std::string firstCity = [&] {
        std::vector<std::string> cities = NamesOf(ListItems::AllOf(places, Level::City));
        return *std::min_element(cities.begin(), cities.end());
    }();
    std::vector<int> byCodeUnit(static_cast<std::size_t>(places->NameCount()));
    std::iota(byCodeUnit.begin(), byCodeUnit.end(), 0);
    auto order = std::make_unique<ListOrder>(places, byCodeUnit);
    const SortedItems cities = order->Sorted(ListItems::AllOf(places, Level::City));
    order.reset();
    places.reset();
    ASSERT_EQ(cities.Size(), 30);
    EXPECT_EQ(cities.Name(0), firstCity);
    EXPECT_THROW(cities.NameNumber(30), std::out_of_range);
}

TEST(ListOrderTest, RefusesWhatIsNotItsOwn) {
    const std::shared_ptr<const Places> places = GeneratedPlaces(20, 8);
    const std::shared_ptr<const Places> others = GeneratedPlaces(20, 8);
    EXPECT_THROW(ListOrder(places, {0, 1}), std::invalid_argument);
    const ListOrder order(places, RanksIgnoringCase(*places));
    EXPECT_THROW(order.Sorted(ListItems::AllOf(others, Level::City)), std::invalid_argument);
    const int zones = places->Runs(Level::Zone).Count();
    EXPECT_THROW(order.Sorted({places, Level::Zone, Level::City, 0, zones + 1}), std::out_of_range);
    EXPECT_THROW(order.Sorted({places, Level::City, Level::Zone, 0, 1}), std::out_of_range);
    EXPECT_EQ(order.Sorted({places, Level::Zone, Level::City, 1, 1}).Size(), 0);
}

}  // namespace
}  // namespace norvanta::data
