#include "data/text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace norvanta::data {
namespace {

using namespace std::string_literals;

const std::string kReplacement = "\xEF\xBF\xBD";

struct CaseMapping {
    const char* label;
    std::string text;
    std::string lower;
};
void PrintTo(const CaseMapping& c, std::ostream* os) { *os << c.label; }

class CaseMappingTest : public ::testing::TestWithParam<CaseMapping> {};

TEST_P(CaseMappingTest, MapsCodePointByCodePoint) {
    const auto& c = GetParam();
    EXPECT_EQ(ToLower(c.text), c.lower);
}

INSTANTIATE_TEST_SUITE_P(Text, CaseMappingTest,
                         ::testing::Values(CaseMapping{"Ascii", "Monte di Sopra", "monte di sopra"},
                                           CaseMapping{"AccentedLetters", "FORLÌ", "forlì"},
                                           CaseMapping{"AccentedCapital", "FORLÌ Éboli", "forlì éboli"},
                                           CaseMapping{"Greek", "ΣΊΦΝΟΣ", "σίφνοσ"},
                                           CaseMapping{"NulKept", "a\0B"s, "a\0b"s}, CaseMapping{"Empty", "", ""},
                                           CaseMapping{"LoneByte",
                                                       "A\xFF"
                                                       "B",
                                                       "a" + kReplacement + "b"},
                                           CaseMapping{"TruncatedSequence",
                                                       "\xE2\x82"
                                                       "A",
                                                       kReplacement + kReplacement + "a"},
                                           CaseMapping{"Overlong", "\xC0\x80", kReplacement + kReplacement},
                                           CaseMapping{"Surrogate", "\xED\xA0\x80",
                                                       kReplacement + kReplacement + kReplacement},
                                           CaseMapping{"CutAtEnd", "FORL\xC3", "forl" + kReplacement}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(RepairUtf8Test, KeepsValidTextAndReplacesEachInvalidByte) {
    const std::string valid = "Forlì \xF0\x9F\x97\xBA a\0b"s;
    EXPECT_EQ(RepairUtf8(valid), valid);
    EXPECT_TRUE(IsValidUtf8(valid));
    EXPECT_EQ(RepairUtf8("Forl\xEC"), "Forl" + kReplacement);  // Latin-1 ì
    EXPECT_EQ(RepairUtf8("\x80\xBF"
                         "x\xF5"),
              kReplacement + kReplacement + "x" + kReplacement);
}

TEST(RepairUtf8Test, CaseMappingOfRepairedTextIsTheSame) {
    std::string everyByte;
    for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
    EXPECT_EQ(ToLower(RepairUtf8(everyByte)), ToLower(everyByte));
}

// Valid exactly where repairing would change nothing, on every text of one to three bytes of a few kinds, alone and
// after ASCII that ends before, at and past the first eight bytes (which are checked at once).
TEST(IsValidUtf8Test, AgreesWithRepair) {
    const std::string bytes = "a\x00\x7F\x80\xBF\xC0\xC3\xA0\xE2\x82\xAC\xED\xA0\xF0\x9F\xF4\x90\xF5\xFF"s;
    std::vector<std::string> texts = {""};
    for (int length = 1; length <= 3; ++length) {
        std::vector<std::string> longer;
        for (const std::string& text : texts)
            for (char byte : bytes) longer.push_back(text + byte);
        texts.insert(texts.end(), longer.begin(), longer.end());
    }
    for (const std::string& prefix : {""s, "Monte S"s, "Monte Sa"s, "Monte San Pietro"s}) {
        for (const std::string& ending : texts) {
            const std::string text = prefix + ending;
            EXPECT_EQ(IsValidUtf8(text), RepairUtf8(text) == text) << text;
        }
    }
}

}  // namespace
}  // namespace norvanta::data
