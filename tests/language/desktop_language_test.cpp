// The language the programs speak, as the environment asks for it: the locale of messages (LC_ALL, then
// LC_MESSAGES, then LANG), Italian for C and POSIX, then LANGUAGE's list, and English where nothing asked for is
// there.
#include "platform/language/desktop_language.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using norvanta::language::DesktopLanguage;

// Each case gives an environment, the languages with compiled translations, and the language
// expected. Italian is spoken for C and POSIX, and when nothing asked for is translated and
// English is not there either. A region's translation, such as pt_BR, is used only for that
// region: pt_PT falls back to English.
TEST(DesktopLanguage, FollowsTheEnvironmentAsGettextDoes) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> environment;
        std::vector<std::string> translated;
        std::string spoken;
    };
    // Most cases have only English translated, so any other language asked for falls back to
    // English.
    const std::vector<std::string> english{"en"};
    const Case cases[] = {
        {"nothing set", {}, english, "it"},
        {"the C locale", {{"LANG", "C"}}, english, "it"},
        {"C with an encoding", {{"LANG", "C.UTF-8"}}, english, "it"},
        {"POSIX", {{"LC_ALL", "POSIX"}}, english, "it"},
        {"an English locale", {{"LANG", "en_US.UTF-8"}}, english, "en"},
        {"an Italian locale", {{"LANG", "it_IT.UTF-8"}}, english, "it"},
        {"a modifier", {{"LANG", "it_IT@euro"}}, english, "it"},
        {"LC_ALL wins over LANG", {{"LC_ALL", "it_IT.UTF-8"}, {"LANG", "en_US.UTF-8"}}, english, "it"},
        {"LC_MESSAGES wins over LANG", {{"LC_MESSAGES", "en_GB.UTF-8"}, {"LANG", "it_IT.UTF-8"}}, english, "en"},
        {"LC_ALL wins over LC_MESSAGES", {{"LC_ALL", "C"}, {"LC_MESSAGES", "en_GB.UTF-8"}}, english, "it"},
        {"an empty LC_ALL is not set", {{"LC_ALL", ""}, {"LANG", "en_US.UTF-8"}}, english, "en"},
        {"LANGUAGE wins over the locale", {{"LANGUAGE", "en"}, {"LANG", "it_IT.UTF-8"}}, english, "en"},
        {"LANGUAGE's first language there is", {{"LANGUAGE", "de:it:en"}, {"LANG", "de_DE.UTF-8"}}, english, "it"},
        {"LANGUAGE's regions", {{"LANGUAGE", "fr_CA:en_GB"}, {"LANG", "fr_CA.UTF-8"}}, english, "en"},
        {"LANGUAGE is read only outside C", {{"LANGUAGE", "en"}, {"LANG", "C.UTF-8"}}, english, "it"},
        {"an empty LANGUAGE is not set", {{"LANGUAGE", ""}, {"LANG", "en_US.UTF-8"}}, english, "en"},
        {"another language", {{"LANG", "de_DE.UTF-8"}}, english, "en"},
        {"another language, with no English either", {{"LANG", "de_DE.UTF-8"}}, {}, "it"},
        {"a translation of the language", {{"LANG", "pt_BR.UTF-8"}}, {"en", "pt"}, "pt"},
        {"a translation of the region first", {{"LANG", "pt_BR.UTF-8"}}, {"en", "pt", "pt_BR"}, "pt_BR"},
        {"another region of a region's translation", {{"LANG", "pt_PT.UTF-8"}}, {"en", "pt_BR"}, "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stands in for the environment: it returns null for unset names and a pointer into the
        // case's own map, which lives through the call.
        const auto variable = [&c](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        // DesktopLanguage reads variables only through the lookup it is given, so each case runs
        // without touching the real environment.
        EXPECT_EQ(DesktopLanguage(variable, c.translated), c.spoken);
    }
}

}  // namespace
