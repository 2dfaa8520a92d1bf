// Where texts cross between the window's logic (UTF-8 in std::string) and Qt (QString): nowhere else.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace norvanta::qt {

inline QString ToQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string FromQt(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace norvanta::qt
