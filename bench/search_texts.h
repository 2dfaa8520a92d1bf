// What the benchmarks type into the search field, where both the in-process search and the painted frame measure it.
#pragma once

namespace norvanta::bench {

// A misspelt word of ten letters: Villacusaz, a name of the demo and of the generated countries' kind, with two pairs
// of neighbours swapped. From the fifth letter on it finds names only with typos, one, then two from the ninth, near
// the many names that start with "villa": the slowest letters of the search.
inline constexpr const char* kMisspeltWord = "vilalcusza";

}  // namespace norvanta::bench
