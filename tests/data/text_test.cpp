#include "data/text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace norvanta {
namespace {

using namespace std::string_literals;

const std::string kReplacement = "\xEF\xBF\xBD";

struct CaseMapping {
    const char* label;
    std::string text;
    std::string upper;
    std::string lower;
};
void PrintTo(const CaseMapping& c, std::ostream* os) { *os << c.label; }

class CaseMappingTest : public ::testing::TestWithParam<CaseMapping> {};

TEST_P(CaseMappingTest, MapsCodePointByCodePoint) {
    const auto& c = GetParam();
    EXPECT_EQ(ToUpper(c.text), c.upper);
    EXPECT_EQ(ToLower(c.text), c.lower);
}

INSTANTIATE_TEST_SUITE_P(
    Text, CaseMappingTest,
    ::testing::Values(
        CaseMapping{"Ascii", "Monte di Sopra", "MONTE DI SOPRA", "monte di sopra"},
        CaseMapping{"AccentedLetters", "Forlì", "FORLÌ", "forlì"},
        CaseMapping{"AccentedCapital", "FORLÌ Éboli", "FORLÌ ÉBOLI", "forlì éboli"},
        CaseMapping{"Greek", "Σίφνος", "ΣΊΦΝΟΣ", "σίφνος"},
        CaseMapping{"NulKept", "a\0B"s, "A\0B"s, "a\0b"s},
        CaseMapping{"Empty", "", "", ""},
        CaseMapping{"LoneByte", "a\xFF" "b", "A" + kReplacement + "B", "a" + kReplacement + "b"},
        CaseMapping{"TruncatedSequence", "\xE2\x82" "A", kReplacement + kReplacement + "A",
                    kReplacement + kReplacement + "a"},
        CaseMapping{"Overlong", "\xC0\x80", kReplacement + kReplacement, kReplacement + kReplacement},
        CaseMapping{"Surrogate", "\xED\xA0\x80", kReplacement + kReplacement + kReplacement,
                    kReplacement + kReplacement + kReplacement},
        CaseMapping{"CutAtEnd", "Forl\xC3", "FORL" + kReplacement, "forl" + kReplacement}),
    [](const auto& info) { return std::string(info.param.label); });

int Sign(int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); }

TEST(CompareUpperTest, AgreesWithComparingUpperCasedTexts) {
    const std::vector<std::string> texts = {"", "a", "A", "B", "b", "Ab", "ab", "Abc", "Forlì", "FORLÌ", "forlI",
                                            "Monte San Vito", "Monte di Sopra", "Straße", "STRASSE", "a\0b"s,
                                            "a\xFF", "a\xEF\xBF\xBD", "a\xC3", "\xE2\x82", "ÿ", "Ÿ", "\x7F"};
    for (const auto& a : texts)
        for (const auto& b : texts)
            EXPECT_EQ(CompareUpper(a, b), Sign(ToUpper(a).compare(ToUpper(b)))) << '"' << a << "\" vs \"" << b << '"';
}

TEST(RepairUtf8Test, KeepsValidTextAndReplacesEachInvalidByte) {
    const std::string valid = "Forlì \xF0\x9F\x97\xBA a\0b"s;
    EXPECT_EQ(RepairUtf8(valid), valid);
    EXPECT_EQ(RepairUtf8("Forl\xEC"), "Forl" + kReplacement);  // Latin-1 ì
    EXPECT_EQ(RepairUtf8("\x80\xBF" "x\xF5"), kReplacement + kReplacement + "x" + kReplacement);
}

TEST(RepairUtf8Test, CaseMappingOfRepairedTextIsTheSame) {
    std::string everyByte;
    for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
    EXPECT_EQ(ToLower(RepairUtf8(everyByte)), ToLower(everyByte));
    EXPECT_EQ(ToUpper(RepairUtf8(everyByte)), ToUpper(everyByte));
}

}  // namespace
}  // namespace norvanta
