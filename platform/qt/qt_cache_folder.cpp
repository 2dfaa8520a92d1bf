/*
 * Gives the program's folder inside Qt's generic cache location, or empty when Qt reports no
 * location.
 */
#include "platform/qt/qt_cache_folder.h"

#include <QStandardPaths>

namespace norvanta::qt {

QString PersonsCacheFolder() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return cache.isEmpty() ? QString() : cache + QLatin1String("/norvanta");
}

}  // namespace norvanta::qt
