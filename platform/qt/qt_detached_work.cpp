/*
 * Runs each work on a detached thread, then queues its follow-up on the receiver's event loop
 * through a mailbox shared with that thread. The destructor clears the mailbox's receiver under
 * its mutex. Where no thread can start, both run on the caller's thread.
 */
#include "platform/qt/qt_detached_work.h"

#include <QObject>

#include <system_error>
#include <thread>

namespace norvanta::qt {

namespace {

void RunDroppingFaults(const std::function<void()>& work) {
    try {
        work();
    } catch (...) {  // a later event may try again
    }
}

}  // namespace

DetachedWork::DetachedWork(QObject& receiver) : mMailbox(std::make_shared<Mailbox>()) {
    mMailbox->receiver = &receiver;
}

DetachedWork::~DetachedWork() {
    const std::lock_guard lock(mMailbox->mutex);
    mMailbox->receiver = nullptr;
}

void DetachedWork::Start(std::function<void()> work, std::function<void()> then) {
    const auto run = [mailbox = mMailbox, work, then] {
        RunDroppingFaults(work);
        // Queuing under the lock stops the destructor from clearing the receiver between the check
        // and the call.
        const std::lock_guard lock(mailbox->mutex);
        if (mailbox->receiver != nullptr) QMetaObject::invokeMethod(mailbox->receiver, then, Qt::QueuedConnection);
    };
    try {
        std::thread(run).detach();
    } catch (const std::system_error&) {
        RunDroppingFaults(work);
        then();
    }
}

}  // namespace norvanta::qt
