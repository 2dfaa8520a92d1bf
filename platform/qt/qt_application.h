// The Qt application object the program's widgets live in. Make it first, before any QtToolkit, and keep it
// until the last widget is gone; Run() enters the event loop and returns when the window is closed.
#pragma once

#include <memory>

class QApplication;

namespace norvanta::qt {

class QtApplication {
public:
    // argc and argv must outlive the object (Qt keeps references to them).
    QtApplication(int& argc, char** argv);
    ~QtApplication();
    QtApplication(const QtApplication&) = delete;
    QtApplication& operator=(const QtApplication&) = delete;

    // Runs the event loop; returns its exit status.
    int Run();

private:
    std::unique_ptr<QApplication> mApp;
};

}  // namespace norvanta::qt
