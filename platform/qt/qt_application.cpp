#include "platform/qt/qt_application.h"

#include <QApplication>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>

namespace norvanta::qt {

namespace {

// Whether a thread of Qt's pool is still in the process: the pool names its threads so, and Linux lists a
// process's threads under /proc/self/task until they are gone.
bool PoolThreadsRemain() {
    namespace fs = std::filesystem;
    std::error_code error;
    for (fs::directory_iterator task("/proc/self/task", error), end; !error && task != end; task.increment(error)) {
        std::ifstream comm(task->path() / "comm");
        std::string name;
        if (std::getline(comm, name) && name == "Thread (pooled)") return true;
    }
    return false;
}

}  // namespace

QtApplication::QtApplication(int& argc, char** argv) : mApp(std::make_unique<QApplication>(argc, argv)) {
    // Lets the desktop tie the window to the menu's launcher (on Wayland it has no other way).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.norvanta.Norvanta"));
}

// The application's end stops the threads of Qt's pool, but Qt (before 6.8) returns from QThread::wait() before
// the thread has let go of Qt's data for it: that happens afterwards, in a thread-exit handler that Qt's own
// exit-time clean-up unregisters. A pool thread that gets there only once the process has begun its exit-time
// clean-up never frees that data (152 bytes a thread, reported now and then by LeakSanitizer). So the application
// waits here for the pool's threads to be gone, which takes them a few microseconds once stopped; the bound only
// keeps a thread the system does not run from holding up the exit.
QtApplication::~QtApplication() {
    mApp.reset();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (PoolThreadsRemain() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

int QtApplication::Run() { return QApplication::exec(); }

}  // namespace norvanta::qt
