// What a fuzz target does when an invariant fails: says which, and aborts, so that libFuzzer keeps the input.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace norvanta::fuzz {

inline void Check(bool holds, const std::string& what) {
    if (holds) return;
    std::fprintf(stderr, "invariant failed: %s\n", what.c_str());
    std::abort();
}

}  // namespace norvanta::fuzz
