#include "platform/qt/qt_font_configuration.h"

#include <fontconfig/fontconfig.h>

namespace norvanta::qt {

void ReadFontConfiguration() {
    // FcInit returns false when no configuration can be read; Qt then meets that failure itself, as it would alone.
    FcInit();
}

}  // namespace norvanta::qt
