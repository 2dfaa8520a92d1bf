// The frame probe's application: a QApplication that sees every event Qt delivers, and so knows when each of its
// windows has put a frame on the screen. Qt paints a window's dirty widgets into its backing store and flushes
// the store to the window system within the handling of one event sent to the window: an UpdateRequest, posted
// after a change, or an Expose (on X also a Paint), when the window system shows a part of the window. The end
// of that handling is the end of a flush, and of a painted frame when at least one widget was painted during it.
// On X the flush only sends the image to the server, so it ends after a round trip to the server, which by then
// has drawn it.
//
// The clock keeps the time of the main thread's CPU too: the part of a wait that is the program's own work, as
// opposed to the time the thread was not running, which on a busy machine can be most of it.
#pragma once

#include <QApplication>

#include <chrono>
#include <functional>
#include <optional>

namespace norvanta::bench {

using Clock = std::chrono::steady_clock;

// A moment on the wall clock and on the CPU clock of the calling thread.
struct Instant {
    Clock::time_point wall;
    std::chrono::nanoseconds cpu;

    static Instant Now();
};

class FrameClock final : public QApplication {
public:
    FrameClock(int& argc, char** argv);

    // From now on, waits for the first frame of window painted with shows() true when it began. Call before
    // sending the input whose result that frame shows.
    void Watch(const QWidget& window, std::function<bool()> shows);
    // Runs the event loop until the watched frame has been painted and then until the loop settles; returns
    // when the last flush of the window ended: that frame's or one after it, which puts on the screen what it
    // left out (such as the part of the window that a closing popup uncovers on X). Throws when no frame comes
    // within a few seconds.
    Instant WaitForFrame();

    // Spins the event loop until it has had nothing to deliver for a while: whatever the last input changed has
    // been painted.
    void Settle();

    bool notify(QObject* receiver, QEvent* event) override;

private:
    // Whether event to receiver paints and flushes the watched window.
    bool FlushesWatched(const QObject* receiver, const QEvent& event) const;
    // On X, waits until the server has handled every request sent so far; elsewhere does nothing.
    void RoundTrip();

    const QWidget* mWatched = nullptr;
    std::function<bool()> mShows;
    std::optional<Instant> mFrameEnd;
    long mPaints = 0;     // paint events received by the watched window's widgets
    long mDelivered = 0;  // events delivered to anything
};

}  // namespace norvanta::bench
