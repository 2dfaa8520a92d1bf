#include "platform/language/translations.h"

#include "platform/language/desktop_language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>

#include <cstdlib>
#include <stdexcept>

// The translations are compiled into this library; naming their resource keeps the linker from dropping it.
static void LinkTranslations() { Q_INIT_RESOURCE(norvanta_translations); }

namespace norvanta::language {

namespace {

// Where the build puts the compiled translations, norvanta_LANGUAGE.qm.
const QString kFolder = QStringLiteral(":/translations/");
const QString kPrefix = QStringLiteral("norvanta_");
const QString kSuffix = QStringLiteral(".qm");

}  // namespace

std::vector<std::string> TranslatedLanguages() {
    LinkTranslations();
    std::vector<std::string> languages;
    for (const QString& file : QDir(kFolder).entryList({kPrefix + QLatin1Char('*') + kSuffix}, QDir::Files))
        languages.push_back(file.mid(kPrefix.size(), file.size() - kPrefix.size() - kSuffix.size()).toStdString());
    return languages;
}

Translations::Translations(std::string language) : mLanguage(std::move(language)) {
    LinkTranslations();
    const QString name = QString::fromStdString(mLanguage);
    if (mLanguage != kItalian && !mOurs.load(kFolder + kPrefix + name + kSuffix))
        throw std::invalid_argument("the programs have no translation into " + mLanguage);
    // Without Qt's own (a system without them), Qt's dialogs keep their English buttons.
    if (mLanguage != kEnglish)
        static_cast<void>(
            mQts.load(QStringLiteral("qtbase_") + name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
}

Translations Translations::OfDesktop() { return Translations(DesktopLanguage(std::getenv, TranslatedLanguages())); }

std::string Translations::Words(const data::Message& message) const {
    return message.Words([this](const std::string& context, const std::string& source) {
        return mOurs.translate(context.c_str(), source.c_str()).toStdString();
    });
}

void Translations::Install() {
    for (QTranslator* translator : {&mQts, &mOurs})
        if (!translator->isEmpty()) QCoreApplication::installTranslator(translator);
}

}  // namespace norvanta::language
