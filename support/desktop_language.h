// The environment in which a desktop asks a program for a language: LANG set to locale, and every variable that
// would win over it (LANGUAGE, LC_ALL, LC_MESSAGES) empty. The tests start the programs in "C.UTF-8", where they
// speak Italian whatever the developer's own desktop asks for, and in others to hear them speak another language.
#pragma once

#include <map>
#include <string>

namespace norvanta::support {

inline std::map<std::string, std::string> DesktopLanguage(const std::string& locale) {
    return {{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", locale}};
}

}  // namespace norvanta::support
