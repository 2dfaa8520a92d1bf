#include "platform/qt/qt_application.h"

#include <QApplication>

namespace ui {

QtApplication::QtApplication(int& Argc, char** Argv) : mApp(std::make_unique<QApplication>(Argc, Argv)) {}

QtApplication::~QtApplication() = default;

int QtApplication::Run()
{
    return QApplication::exec();
}

}  // namespace ui
