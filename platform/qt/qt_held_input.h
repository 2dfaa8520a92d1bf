// A person's input to the window, held while what handling it needs is still being made on another thread, then
// handed over in the order it came: the window never waits for that work, and no key or click is lost or handled
// out of turn. Keys, mouse buttons, the wheel and the window's shortcuts are held; the pointer's moves, the
// shortcuts that close the window (objects named kClosesWindow), and the keys typed into a field that answers by
// itself (but Return and Enter, which act on what it shows) are not, until something is held: what follows that
// waits its turn. Once some input is held the pointer is busy, a sign that the answer is coming.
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
    // over and deletes itself; typing into answersAtOnce, when given, goes through while nothing is held. A child of
    // window: it goes with it.
    HeldInput(QWidget& window, std::shared_future<void> ready, const QWidget* answersAtOnce = nullptr);
    ~HeldInput() override;

    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    bool IsHeld(QObject* receiver, const QEvent& event) const;
    void HandOver();

    QWidget& mWindow;
    std::shared_future<void> mReady;
    const QWidget* mAnswersAtOnce;
    QTimer mWatch;
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> mHeld;
    bool mBusy = false;
};

}  // namespace norvanta::qt
