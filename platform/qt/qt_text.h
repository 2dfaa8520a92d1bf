// Where texts cross between the window's logic (UTF-8 in std::string) and Qt (QString): nowhere else.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace ui {

inline QString ToQt(std::string_view Text)
{
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

inline std::string FromQt(const QString& Text)
{
    return Text.toUtf8().toStdString();
}

}  // namespace ui
