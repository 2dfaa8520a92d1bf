// What a fuzz target does when an invariant fails: says which, and aborts, so that libFuzzer keeps the input.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

inline void Check(bool Holds, const std::string& What) {
    if (Holds) return;
    std::fprintf(stderr, "invariant failed: %s\n", What.c_str());
    std::abort();
}

}  // namespace fuzz
