// The programs' texts in each language: the translations compiled into them, a message and its arguments in the
// words of each, and the running application's texts once they are installed.
#include "platform/language/translations.h"
#include "data/load_error.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using norvanta::data::Message;
using norvanta::language::Translations;

TEST(Translations, EnglishIsCompiledIn) {
    const std::vector<std::string> languages = norvanta::language::TranslatedLanguages();
    EXPECT_NE(std::find(languages.begin(), languages.end(), "en"), languages.end());
    EXPECT_EQ(std::find(languages.begin(), languages.end(), "it"), languages.end());
    EXPECT_THROW(Translations("xx"), std::invalid_argument);
}

// A message within a message, the file's name as it is in both: each source is translated, each argument put in
// its place, and what an argument says is never read for %N again.
TEST(Translations, PutAMessageIntoTheWordsOfTheLanguage) {
    const Message said =
        norvanta::data::LoadError("Luoghi %2.mdb", Message(NORVANTA_TEXT("storage", "la query \"%1\" %2"), "Città",
                                                           Message(NORVANTA_TEXT("data",
                                                                                 "dà un nome di %1 byte, più "
                                                                                 "dei %2 che il programma legge"),
                                                                   1000001, 1000000)))
            .Said();
    EXPECT_EQ(Translations("it").Words(said),
              "Luoghi %2.mdb: la query \"Città\" dà un nome di 1000001 byte, più dei 1000000 che il programma legge.");
    EXPECT_EQ(Translations("en").Words(said),
              "Luoghi %2.mdb: the query \"Città\" gives a name of 1000001 bytes, more "
              "than the 1000000 the program reads.");
}

TEST(Translations, InstalledTheyAreTheApplicationsUntilTheyGo) {
    int argc = 1;
    char name[] = "norvanta-translations-test";
    char* argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);
    const auto translated = [](const char* context, const char* source) {
        return QCoreApplication::translate(context, source).toStdString();
    };
    {
        Translations english("en");
        english.Install();
        EXPECT_EQ(translated("ui", "Trova una città"), "Find a city");
        EXPECT_EQ(translated("QPlatformTheme", "Cancel"), "Cancel");
    }
    EXPECT_EQ(translated("ui", "Trova una città"), "Trova una città");
    Translations italian("it");
    italian.Install();
    EXPECT_EQ(translated("ui", "Trova una città"), "Trova una città");
    EXPECT_EQ(translated("QPlatformTheme", "Cancel"), "Annulla");
}

}  // namespace
