// A Qt plugin that start-up benchmarks load into the program they measure (QT_QPA_GENERIC_PLUGINS): once the first
// window has been shown and painted, it writes the process's resident memory, now and at its peak ("VmRSS VmHWM",
// kB), on standard output and ends the process. The program itself stays exactly as it is run by a person.
#include <QCoreApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

void ReportMemoryAndEnd() {
    std::ifstream status("/proc/self/status");
    long rss = 0, peak = 0;
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) rss = std::stol(line.substr(6));
        if (line.starts_with("VmHWM:")) peak = std::stol(line.substr(6));
    }
    std::printf("%ld %ld\n", rss, peak);
    std::fflush(stdout);
    _exit(0);
}

// The window is painted while its first expose is handled; the report waits for the event loop's next turn, so
// that it comes after the paint.
class ShownProbe : public QObject {
public:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::Expose && !mSeen) {
            auto* window = qobject_cast<QWindow*>(target);
            if (window != nullptr && window->isExposed()) {
                mSeen = true;
                QTimer::singleShot(0, this, &ReportMemoryAndEnd);
            }
        }
        return false;
    }

private:
    bool mSeen = false;
};

}  // namespace

class ShownProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "shown_probe.json")

public:
    QObject* create(const QString&, const QString&) override {
        auto* probe = new ShownProbe;
        QCoreApplication::instance()->installEventFilter(probe);
        return probe;
    }
};

#include "shown_probe.moc"
