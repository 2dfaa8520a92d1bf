// Where the program keeps what it may keep between start-ups (the map's picture, an Access file's rows): norvanta in
// the person's cache folder ($XDG_CACHE_HOME, else ~/.cache). Anything there may be removed at any time.
#pragma once

#include <QString>

namespace norvanta::qt {

// The folder, which may not exist yet; empty when the person has no cache folder. Needs no QCoreApplication.
QString PersonsCacheFolder();

}  // namespace norvanta::qt
