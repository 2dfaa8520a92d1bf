#include "platform/language/desktop_language.h"

#include <algorithm>
#include <string_view>

namespace norvanta::language {

namespace {

// The variable's value, or an empty text when it is not set.
std::string_view Value(const std::function<const char*(const char*)>& variable, const char* name) {
    const char* value = variable(name);
    return value == nullptr ? std::string_view() : std::string_view(value);
}

// "en_GB.UTF-8@euro" without its encoding and modifier: "en_GB".
std::string_view WithoutEncoding(std::string_view locale) { return locale.substr(0, locale.find_first_of(".@")); }

}  // namespace

std::string DesktopLanguage(const std::function<const char*(const char*)>& variable,
                            const std::vector<std::string>& translated) {
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = Value(variable, name);
        if (!locale.empty()) break;
    }
    const std::string_view base = WithoutEncoding(locale);
    if (base.empty() || base == "C" || base == "POSIX") return kItalian;

    std::string_view asked = Value(variable, "LANGUAGE");
    if (asked.empty()) asked = base;
    const auto has = [&](std::string_view language) {
        return language == kItalian || std::find(translated.begin(), translated.end(), language) != translated.end();
    };
    for (std::size_t start = 0; start < asked.size();) {
        const std::size_t end = std::min(asked.find(':', start), asked.size());
        const std::string_view entry = WithoutEncoding(asked.substr(start, end - start));
        // "en_GB" is spoken as en_GB where there is such a translation, or else as en.
        for (const std::string_view language : {entry, entry.substr(0, entry.find('_'))})
            if (!language.empty() && has(language)) return std::string(language);
        start = end + 1;
    }
    return has(kEnglish) ? kEnglish : kItalian;
}

}  // namespace norvanta::language
