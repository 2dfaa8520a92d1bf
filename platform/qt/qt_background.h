// Work started on a thread of Qt's global thread pool, its result (or what it throws) coming out of the returned
// future. Qt splits a large image's conversion or scaling over the pool's threads, unless it already runs on one of
// them: pictures read here are made ready on this one thread, without waking others that would compete with the
// main thread for the processor. Call it once the QApplication exists: a pool thread sets up Qt's event machinery
// for itself, which must not happen while the application sets up its own.
#pragma once

#include <QThreadPool>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

#include <functional>
#include <future>
#include <memory>
#include <type_traits>
#include <utility>

namespace norvanta::qt {

namespace pool_handover {

// Qt's pool hands a task to its thread under a lock of its own, built on futexes, that ThreadSanitizer cannot see.
// These tell it what that lock makes true: what was done before the task was handed over happened before it runs.
// They do nothing in other builds.
inline char lock;  // stands for the pool's lock
inline void Release() {
#if defined(__SANITIZE_THREAD__)
    __tsan_release(&lock);
#endif
}
inline void Acquire() {
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(&lock);
#endif
}

}  // namespace pool_handover

template <typename Work>
std::future<std::invoke_result_t<Work>> StartInBackground(Work work) {
    using Result = std::invoke_result_t<Work>;
    // The pool takes a copyable function; the task itself is not.
    auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
    std::future<Result> result = task->get_future();
    std::function<void()> run = [task] {
        pool_handover::Acquire();
        (*task)();
    };
    pool_handover::Release();
    QThreadPool::globalInstance()->start(std::move(run));
    return result;
}

}  // namespace norvanta::qt
