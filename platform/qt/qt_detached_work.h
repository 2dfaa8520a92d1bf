// Work on threads of their own, each of which hands what follows it to the event loop of a receiver's thread, as long
// as the receiver is there. Nothing waits for these threads: the program quits at once whatever work is under way,
// and a thread that finishes after its DetachedWork is gone tells no one and ends.
#pragma once

#include <functional>
#include <memory>
#include <mutex>

class QObject;

namespace norvanta::qt {

class DetachedWork {
public:
    // receiver must outlive this object; what follows each work runs on its thread.
    explicit DetachedWork(QObject& receiver);
    ~DetachedWork();
    DetachedWork(const DetachedWork&) = delete;
    DetachedWork& operator=(const DetachedWork&) = delete;

    // Runs work on a new thread, then `then` on the receiver's thread as an event of its loop, once work has
    // returned or thrown (what it throws is dropped). Where no thread can be started, both run here before it returns.
    void Start(std::function<void()> work, std::function<void()> then);

private:
    // Shared with the threads: the receiver, or none once this object is gone.
    struct Mailbox {
        std::mutex mutex;
        QObject* receiver;
    };
    std::shared_ptr<Mailbox> mMailbox;
};

}  // namespace norvanta::qt
