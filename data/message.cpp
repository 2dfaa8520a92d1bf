/*
 * Puts a Message into words: the translated source text, or the source itself, with each %1 to %9
 * replaced by its argument's own words, built recursively.
 */
#include "data/message.h"

namespace norvanta::data {

std::string Message::Words(const Translate& translate) const {
    if (IsVerbatim()) return mText;
    std::string translated = translate(mContext, mText);
    const std::string& text = translated.empty() ? mText : translated;
    std::string words;
    words.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        const std::size_t argument = static_cast<std::size_t>(next - '1');
        // For example, "%2" with two arguments reads index 1 and skips the digit, while "%3" with
        // two arguments is copied as written.
        if (text[i] == '%' && next >= '1' && next <= '9' && argument < mArguments.size()) {
            words += mArguments[argument].Words(translate);
            ++i;
        } else {
            words += text[i];
        }
    }
    return words;
}

std::string Message::Italian() const {
    return Words([](const std::string&, const std::string&) { return std::string(); });
}

}  // namespace norvanta::data
