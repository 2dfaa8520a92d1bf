// The rules of what a source may give: a name's length, and what all the rows weigh against the source's size.
#include "data/place_source_rules.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace norvanta::data {
namespace {

// Why the rules refuse the row, in Italian, or nothing.
std::optional<std::string> Italian(const std::optional<Message>& broken) {
    if (!broken) return std::nullopt;
    return broken->Italian();
}

std::optional<std::string> CheckOne(std::uint64_t sourceBytes, const PlaceValues& values) {
    SourceRules rules(sourceBytes);
    return Italian(rules.Check(values));
}

TEST(SourceRules, ANameIsAtMostAMillionBytes) {
    const std::string longest(kMaxNameBytes, 'x');
    const std::string longer(kMaxNameBytes + 1, 'x');
    EXPECT_EQ(CheckOne(0, {longest, std::nullopt, "", "c"}), std::nullopt);
    EXPECT_EQ(CheckOne(0, {"z", "r", "p", longer}),
              "dà un nome di 1000001 byte, più dei 1000000 che il programma legge");
}

// Each row weighs kRowWeight and its names' bytes; the rows together may weigh the base and 16 bytes for each byte
// of the source. Rows of four 1 KiB names weigh 4112 bytes each.
TEST(SourceRules, TheRowsWeighAtMostWhatTheSourcesSizeAllows) {
    const std::string kiB(1024, 'x');
    const PlaceValues row{kiB, kiB, kiB, kiB};
    struct Case {
        const char* name;
        std::uint64_t sourceBytes;
        std::optional<std::string> refusal;  // after the rows that fit, one more
    };
    const Case cases[] = {
        {"an empty source still gives the base", 0,
         "dà luoghi per più di 16 MB, più di quanto un file di 0 byte possa contenerne: il file è forse danneggiato"},
        {"a source of 4 KB", 4096,
         "dà luoghi per più di 16 MB, più di quanto un file di 4096 byte possa contenerne: il file è forse "
         "danneggiato"},
        {"a source of 40 MB", 40ull << 20,
         "dà luoghi per più di 656 MB, più di quanto un file di 40 MB possa contenerne: il file è forse danneggiato"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint64_t fitting = SourceRules::MaxWeight(c.sourceBytes) / (kRowWeight + 4 * kiB.size());
        SourceRules rules(c.sourceBytes);
        for (std::uint64_t r = 0; r < fitting; ++r) ASSERT_EQ(rules.Check(row), std::nullopt) << "row " << r;
        EXPECT_EQ(Italian(rules.Check(row)), c.refusal);
    }
}

TEST(SourceRules, ASourceTooLargeToWeighTakesAnything) {
    EXPECT_EQ(SourceRules::MaxWeight(std::numeric_limits<std::uint64_t>::max()),
              std::numeric_limits<std::uint64_t>::max());
}

}  // namespace
}  // namespace norvanta::data
