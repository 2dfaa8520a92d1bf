// A person's input to the window, held while what handling it needs is still being made on another thread, then
// handed over in the order it came: the window never waits for that work, and no key or click is lost or handled
// out of turn. Keys, mouse buttons, the wheel and the window's shortcuts are held; the pointer's moves, and the
// shortcuts that close the window (objects named kClosesWindow), are not. Once some input is held the pointer is
// busy, a sign that the answer is coming.
#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <future>
#include <memory>
#include <utility>
#include <vector>

class QWidget;

namespace norvanta::qt {

class HeldInput final : public QObject {
public:
    // The object name of a shortcut that closes the window, which is never held.
    static constexpr const char* kClosesWindow = "closesWindow";

    // Holds the input to window and its children until ready is ready (valid; ready or failed alike), then hands it
    // over and deletes itself. A child of window: it goes with it.
    HeldInput(QWidget& window, std::shared_future<void> ready);
    ~HeldInput() override;

    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    bool IsHeld(QObject* receiver, const QEvent& event) const;
    void HandOver();

    QWidget& mWindow;
    std::shared_future<void> mReady;
    QTimer mWatch;
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> mHeld;
    bool mBusy = false;
};

}  // namespace norvanta::qt
