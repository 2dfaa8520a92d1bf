// The head by which names are first sorted: a text's first eight bytes, most significant first, zeros past its end.
#include "data/sorting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace norvanta::data {
namespace {

TEST(HeadOf, IsTheFirstEightBytesOfATextOfAnyLength) {
    std::mt19937 random(34);
    std::uniform_int_distribution<int> byte(0, 255);
    for (std::size_t size = 0; size <= 12; ++size) {
        for (int round = 0; round < 200; ++round) {
            std::string text;
            for (std::size_t k = 0; k < size; ++k) text += static_cast<char>(byte(random));
            std::uint64_t expected = 0;
            for (std::size_t k = 0; k < 8; ++k)
                expected = expected << 8 | (k < size ? static_cast<unsigned char>(text[k]) : 0u);
            ASSERT_EQ(HeadOf(text), expected) << size;
        }
    }
}

}  // namespace
}  // namespace norvanta::data
