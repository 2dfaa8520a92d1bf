#include "data/text.h"
#include "data/code_page_1252.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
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

// Where it answers, the first two bytes of the folded text, whatever follows them, on every text of up to three of a
// few kinds of characters (ASCII letters, marks and white space, accented letters, a ligature, an invisible format
// character, an invalid byte); it answers for a text that starts with two ASCII letters, as most names do.
TEST(FoldedStartTest, IsTheStartOfTheFoldedText) {
    const std::vector<std::string> characters = {"a",   "Z", "'", " ", "\t", "\xC3\x89", "\xEF\xAC\x81", "\xE2\x80\x8B",
                                                 "\xFF"};
    std::vector<std::string> texts = {""};
    for (int length = 1; length <= 3; ++length) {
        std::vector<std::string> longer;
        for (const std::string& text : texts)
            for (const std::string& character : characters) longer.push_back(text + character);
        texts.insert(texts.end(), longer.begin(), longer.end());
    }
    for (const std::string& text : texts) {
        for (const std::string& ending : {""s, " Marina"s}) {
            const std::optional<std::uint16_t> start = FoldedStart(text + ending);
            if (!start) continue;
            const std::string folded = Fold(text + ending);
            ASSERT_GE(folded.size(), 2u) << text + ending;
            EXPECT_EQ(*start, static_cast<unsigned char>(folded[0]) << 8 | static_cast<unsigned char>(folded[1]))
                << text + ending;
        }
    }
    EXPECT_EQ(FoldedStart("ROma"), 'r' << 8 | 'o');
    EXPECT_EQ(FoldedStart("\xC3\x89vora"), std::nullopt);
}

// Every byte of Windows-1252 stands for one character and comes back from it, but for the five the code page leaves
// out; characters outside it have no byte.
TEST(CodePage1252, EachByteStandsForOneCharacterAndComesBack) {
    const std::vector<int> undefined = {0x81, 0x8D, 0x8F, 0x90, 0x9D};
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t character = FromCodePage1252(static_cast<std::uint8_t>(byte));
        if (std::find(undefined.begin(), undefined.end(), byte) != undefined.end()) {
            EXPECT_EQ(character, U'\uFFFD') << byte;
            continue;
        }
        EXPECT_NE(character, U'\uFFFD') << byte;
        EXPECT_EQ(ToCodePage1252(character), byte) << byte;
    }
    EXPECT_EQ(FromCodePage1252(0x80), U'€');
    EXPECT_EQ(FromCodePage1252(0x9F), U'Ÿ');
    EXPECT_EQ(FromCodePage1252(0xE9), U'é');
    EXPECT_EQ(ToCodePage1252(U'\uFFFD'), std::nullopt);
    EXPECT_EQ(ToCodePage1252(U'Ā'), std::nullopt);
    EXPECT_EQ(ToCodePage1252(U'\u0081'), std::nullopt);
}

}  // namespace
}  // namespace norvanta::data
