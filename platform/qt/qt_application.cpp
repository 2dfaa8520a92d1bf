#include "platform/qt/qt_application.h"

#include <QApplication>

namespace norvanta::qt {

QtApplication::QtApplication(int& argc, char** argv) : mApp(std::make_unique<QApplication>(argc, argv)) {
    // Lets the desktop tie the window to the menu's launcher (on Wayland it has no other way).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.norvanta.Norvanta"));
}

QtApplication::~QtApplication() = default;

int QtApplication::Run() { return QApplication::exec(); }

}  // namespace norvanta::qt
