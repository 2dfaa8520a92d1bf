#include "platform/qt/qt_held_input.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>

#include <chrono>

namespace norvanta::qt {

namespace {

// Checked this often: a held key is handed over at most this long after the work it waits for is done.
constexpr std::chrono::milliseconds kWatch(20);

bool IsInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::InputMethod:
    case QEvent::Shortcut:
    case QEvent::ContextMenu: return true;
    default: return false;
    }
}

}  // namespace

HeldInput::HeldInput(QWidget& window, std::shared_future<void> ready, const QWidget* answersAtOnce)
    : QObject(&window), mWindow(window), mReady(std::move(ready)), mAnswersAtOnce(answersAtOnce) {
    qApp->installEventFilter(this);
    mWatch.callOnTimeout(this, [this] {
        if (mReady.wait_for(std::chrono::seconds(0)) == std::future_status::ready) HandOver();
    });
    mWatch.start(kWatch);
}

HeldInput::~HeldInput() {
    if (mBusy) QGuiApplication::restoreOverrideCursor();
}

bool HeldInput::IsHeld(QObject* receiver, const QEvent& event) const {
    if (!IsInput(event.type())) return false;
    if (event.type() == QEvent::Shortcut) {
        const QObject* shortcut = receiver;
        return shortcut->objectName() != QLatin1String(kClosesWindow) && shortcut->parent() == &mWindow;
    }
    const auto* widget = qobject_cast<const QWidget*>(receiver);
    if (widget == nullptr || widget->window() != &mWindow) return false;
    if (widget == mAnswersAtOnce && mHeld.empty() &&
        (event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease ||
         event.type() == QEvent::InputMethod)) {
        const auto* key = dynamic_cast<const QKeyEvent*>(&event);
        return key != nullptr && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
    }
    return true;
}

bool HeldInput::eventFilter(QObject* receiver, QEvent* event) {
    if (!IsHeld(receiver, *event)) return false;
    if (!mBusy) {
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        mBusy = true;
    }
    mHeld.emplace_back(receiver, std::unique_ptr<QEvent>(event->clone()));
    return true;
}

// Posted in the order they came, so that each is handled as it would have been: what one opens (a dialog) comes
// before the next is handled.
void HeldInput::HandOver() {
    mWatch.stop();
    qApp->removeEventFilter(this);
    for (auto& [receiver, event] : mHeld)
        if (receiver) QCoreApplication::postEvent(receiver, event.release());
    mHeld.clear();
    deleteLater();
}

}  // namespace norvanta::qt
