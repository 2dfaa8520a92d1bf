// The programs' texts in one language: the translation of the Italian sources (translations/, compiled into the
// programs) and Qt's own (its dialogs' buttons), loaded once at start and kept for the life of the process. Italian
// needs no translation of ours, English none of Qt's.
#pragma once

#include "data/message.h"

#include <QTranslator>

#include <string>
#include <vector>

namespace norvanta::language {

// The languages the programs have a translation for, besides Italian: "en", and each other translations/ holds.
std::vector<std::string> TranslatedLanguages();

class Translations {
public:
    // The translations of language, "it" or one of TranslatedLanguages().
    explicit Translations(std::string language);
    // The translations of the language the desktop asks for (desktop_language.h).
    static Translations OfDesktop();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;
    Translations(Translations&&) = delete;

    const std::string& Language() const { return mLanguage; }
    // The message in this language, UTF-8; needs no running application.
    std::string Words(const data::Message& message) const;
    // Makes these translations, and Qt's own for the language, the running application's: from then on Qt's
    // dialogs and QCoreApplication::translate speak this language. Call once the application is made; they stay
    // installed until this object goes.
    void Install();

private:
    std::string mLanguage;
    QTranslator mOurs;
    QTranslator mQts;
};

}  // namespace norvanta::language
