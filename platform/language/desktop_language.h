// Which language the programs speak: the one the desktop asks for, read from the environment as gettext programs
// read it. The locale of messages is the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty; the C
// (or POSIX) locale asks for no translation, and so for Italian, the language the texts are written in. Any other
// locale asks for the languages of LANGUAGE, a list such as "de:en", in its order, or where LANGUAGE is empty for its
// own ("en_GB.UTF-8" asks for en_GB, then en). The first language asked for that is Italian or has a translation is
// spoken. Where none has, the programs speak English: a person whose desktop asks for a language of its own more
// likely reads English than Italian.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace norvanta::language {

inline constexpr const char* kItalian = "it";
inline constexpr const char* kEnglish = "en";

// The language to speak. variable gives an environment variable's value, or null when it is not set; translated
// lists the languages there are translations for ("en", "pt_BR"). Returns "it" or one of translated; "en" where
// nothing asked for is there, or "it" when "en" is not either.
std::string DesktopLanguage(const std::function<const char*(const char*)>& variable,
                            const std::vector<std::string>& translated);

}  // namespace norvanta::language
