#include "bench/frame_probe/frame_clock.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <time.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <stdexcept>

namespace norvanta::bench {

namespace {

constexpr auto kLongestWait = std::chrono::seconds(5);
// The event loop counts as settled once it has delivered nothing for this long.
constexpr auto kQuiet = std::chrono::milliseconds(3);

}  // namespace

Instant Instant::Now() {
    timespec cpu{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    return {Clock::now(), std::chrono::seconds(cpu.tv_sec) + std::chrono::nanoseconds(cpu.tv_nsec)};
}

FrameClock::FrameClock(int& argc, char** argv) : QApplication(argc, argv) {}

void FrameClock::Watch(const QWidget& window, std::function<bool()> shows) {
    mWatched = &window;
    mShows = std::move(shows);
    mFrameEnd.reset();
}

Instant FrameClock::WaitForFrame() {
    // Waiting for events rather than polling: the CPU time then holds only the work that the events bring.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    giveUp.start(kLongestWait);
    while (!mFrameEnd) {
        if (!giveUp.isActive()) throw std::runtime_error("no frame showed the result");
        processEvents(QEventLoop::WaitForMoreEvents);
    }
    Settle();  // flushes that follow it still count
    mWatched = nullptr;
    return *mFrameEnd;
}

void FrameClock::Settle() {
    const Clock::time_point giveUp = Clock::now() + kLongestWait;
    Clock::time_point lastDelivery = Clock::now();
    for (long delivered = mDelivered; Clock::now() - lastDelivery < kQuiet;) {
        if (Clock::now() > giveUp) throw std::runtime_error("the window never stopped changing");
        RoundTrip();
        processEvents();
        if (mDelivered != delivered) {
            delivered = mDelivered;
            lastDelivery = Clock::now();
        }
    }
}

bool FrameClock::notify(QObject* receiver, QEvent* event) {
    ++mDelivered;
    if (mWatched == nullptr) return QApplication::notify(receiver, event);
    if (event->type() == QEvent::Paint && receiver->isWidgetType() &&
        static_cast<const QWidget*>(receiver)->window() == mWatched)
        ++mPaints;
    if (!FlushesWatched(receiver, *event)) return QApplication::notify(receiver, event);

    const bool showsResult = mFrameEnd || mShows();
    const long paintsBefore = mPaints;
    const bool handled = QApplication::notify(receiver, event);
    // The first frame is one that painted the result; after it, a flush with nothing to paint still puts on
    // the screen what it had left out, such as the part of the window that a closing popup uncovers on X.
    if (mFrameEnd || (showsResult && mPaints != paintsBefore)) {
        RoundTrip();
        mFrameEnd = Instant::Now();
    }
    return handled;
}

bool FrameClock::FlushesWatched(const QObject* receiver, const QEvent& event) const {
    switch (event.type()) {
    case QEvent::UpdateRequest: return receiver == mWatched || receiver == mWatched->windowHandle();
    // On X a part of a shown window that is uncovered comes as a paint event to the window itself.
    case QEvent::Expose:
    case QEvent::Paint: return receiver == mWatched->windowHandle();
    default: return false;
    }
}

void FrameClock::RoundTrip() {
    // The offscreen platform answers for X too, with no connection.
    const auto* x11 = nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) return;
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

}  // namespace norvanta::bench
