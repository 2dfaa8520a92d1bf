// Ordering many rows that hold few distinct values: each distinct value is compared with the others once, to rank
// it, and the rows are then put in order by their ranks alone, rather than comparing the rows' values over and
// over (reader/index_order.cpp, sorted_rows.cpp say what it wins).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <vector>

namespace norvanta::access::query {

// The ranks of count values, numbered from 0, by compare(a, b) of their numbers (below 0, 0 or above 0 as value a
// comes before value b, is alike to it, or after it): 0 for the first in order, alike values alike. Nothing for none.
template <typename Compare>
std::vector<std::uint32_t> RanksOf(std::uint32_t count, Compare compare) {
    std::vector<std::uint32_t> byOrder(count);
    std::iota(byOrder.begin(), byOrder.end(), std::uint32_t{0});
    std::sort(byOrder.begin(), byOrder.end(), [&](std::uint32_t a, std::uint32_t b) { return compare(a, b) < 0; });
    std::vector<std::uint32_t> rankOf(count);
    std::uint32_t rank = 0;
    for (std::size_t i = 1; i < byOrder.size(); ++i) {
        if (compare(byOrder[i - 1], byOrder[i]) != 0) ++rank;
        rankOf[byOrder[i]] = rank;
    }
    return rankOf;
}

// Puts order, positions of rows, in the order of the rows' ranks (ranks[position], each below rankCount), rows of
// the same rank in the order they had: a counting sort.
inline void OrderByRanks(std::vector<std::size_t>& order, const std::vector<std::uint32_t>& ranks,
                         std::size_t rankCount) {
    std::vector<std::size_t> starts(rankCount + 1);
    for (const std::size_t r : order) ++starts[ranks[r] + 1];
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    std::vector<std::size_t> sorted(order.size());
    for (const std::size_t r : order) sorted[starts[ranks[r]]++] = r;
    order.swap(sorted);
}

}  // namespace norvanta::access::query
