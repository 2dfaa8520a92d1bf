// A Qt plugin that start-up benchmarks load into the program they measure (QT_QPA_GENERIC_PLUGINS): once the first
// window has been shown and painted, it writes the process's resident memory, now and at its peak ("VmRSS VmHWM",
// kB), on standard output and ends the process. With NORVANTA_SHOWN_PROBE=settled it waits, after the paint, for
// the work the program does once its window is shown, and reports once that is done. With NORVANTA_SHOWN_PROBE=answers
// it types, as soon as the window is painted, a letter into the zone list and one into the search field, writes
// how long the main thread took to take each ("KEY_MS LETTER_MS"), then presses Ctrl+Q, which ends the program as a
// person's would. The program itself stays exactly as it is run by a person.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

#include <chrono>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include <sys/resource.h>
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

// The processor time the process has used, all its threads', in microseconds.
long long ProcessorTime() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto microseconds = [](const timeval& time) { return time.tv_sec * 1000000LL + time.tv_usec; };
    return microseconds(usage.ru_utime) + microseconds(usage.ru_stime);
}

// A letter typed into the zone list, and one into the search field, the moment the window is painted: what each
// took of the main thread, in milliseconds, on a line; then Ctrl+Q, and nothing more.
void TypeThenQuit() {
    QWidget* window = QApplication::activeWindow() != nullptr ? QApplication::activeWindow()
                                                              : QApplication::topLevelWidgets().value(0);
    QWidget* zones = window != nullptr ? window->findChild<QWidget*>(QStringLiteral("cmbZona")) : nullptr;
    QWidget* search = window != nullptr ? window->findChild<QWidget*>(QStringLiteral("txtCerca")) : nullptr;
    if (zones == nullptr || search == nullptr) {
        std::printf("error: no zone list or search field\n");
        std::fflush(stdout);
        _exit(1);
    }
    const auto timed = [](QWidget* target) {
        const auto start = std::chrono::steady_clock::now();
        QTest::keyClick(target, Qt::Key_A);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    const double key = timed(zones);
    const double letter = timed(search);
    std::printf("%.3f %.3f\n", key, letter);
    std::fflush(stdout);
    QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
}

// The window is painted while its first expose is handled; the report waits for the event loop's next turn, so
// that it comes after the paint. Settled, it waits for a half second in which the process used next to no
// processor time (the probe's own wake-ups take microseconds): every thread waits, the work after the paint is done.
// Even on a busy machine a thread that has work is given far more than that of each half second.
class ShownProbe : public QObject {
public:
    ShownProbe() {
        connect(&mSettling, &QTimer::timeout, this, [this] {
            const long long used = ProcessorTime();
            if (used - mUsed < 5000) ReportMemoryAndEnd();
            mUsed = used;
        });
    }

    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::Expose && !mSeen) {
            auto* window = qobject_cast<QWindow*>(target);
            if (window != nullptr && window->isExposed()) {
                mSeen = true;
                const char* mode = std::getenv("NORVANTA_SHOWN_PROBE");
                if (mode != nullptr && std::string_view(mode) == "settled") {
                    mUsed = ProcessorTime();
                    mSettling.start(500);
                } else if (mode != nullptr && std::string_view(mode) == "answers") {
                    QTimer::singleShot(0, this, &TypeThenQuit);
                } else {
                    QTimer::singleShot(0, this, &ReportMemoryAndEnd);
                }
            }
        }
        return false;
    }

private:
    bool mSeen = false;
    QTimer mSettling;
    long long mUsed = 0;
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
