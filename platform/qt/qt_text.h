// Where texts cross between the window's logic (UTF-8 in std::string, or a message) and Qt (QString): nowhere else.
#pragma once

#include "data/message.h"

#include <QCoreApplication>
#include <QString>

#include <string>
#include <string_view>

namespace norvanta::qt {

inline QString ToQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string FromQt(const QString& text) { return text.toUtf8().toStdString(); }

// The source text of context as the translations the application has installed (platform/language) give it; empty,
// or the source itself, where they have none.
inline std::string Translated(const std::string& context, const std::string& source) {
    return FromQt(QCoreApplication::translate(context.c_str(), source.c_str()));
}

// A message in the words of those translations, in Italian where they have none.
inline QString ToQt(const data::Message& message) { return ToQt(message.Words(Translated)); }

}  // namespace norvanta::qt
