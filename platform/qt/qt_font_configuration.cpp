#include "platform/qt/qt_font_configuration.h"

#include <fontconfig/fontconfig.h>

namespace norvanta::qt {

std::shared_future<void> StartReadingFontConfiguration() {
    // FcInit returns false when no configuration can be read; Qt then meets that failure itself, as it would alone.
    return std::async(std::launch::async, [] { FcInit(); }).share();
}

}  // namespace norvanta::qt
