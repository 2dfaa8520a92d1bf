// The heap sort's steps written out on the keys themselves, swapping keys and rows together: whatever the place
// model compares internally, its rows must land exactly where these steps put them.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace norvanta::test {

// The rows (0 to keys.size() - 1) in the order the heap sort of their keys leaves them.
inline std::vector<int> HeapSortedRows(std::vector<std::string> keys) {
    const std::size_t n = keys.size();
    keys.insert(keys.begin(), std::string());
    std::vector<int> rows(n + 1);
    for (std::size_t i = 0; i <= n; ++i) rows[i] = static_cast<int>(i) - 1;
    const auto swap = [&](std::size_t a, std::size_t b) {
        std::swap(keys[a], keys[b]);
        std::swap(rows[a], rows[b]);
    };
    for (std::size_t i = 2; i <= n; ++i)
        for (std::size_t c = i; c != 1 && keys[c] > keys[c / 2]; c /= 2) swap(c / 2, c);
    for (std::size_t k = n; k >= 2; --k) {
        swap(1, k);
        for (std::size_t p = 1, m = k - 1;;) {
            std::size_t c = 2 * p;
            if (c > m) break;
            if (c + 1 <= m && keys[c + 1] > keys[c]) ++c;
            if (keys[p] >= keys[c]) break;
            swap(c, p);
            p = c;
        }
    }
    return {rows.begin() + 1, rows.end()};
}

}  // namespace norvanta::test
