// Work started on a thread of Qt's global thread pool, its result (or what it throws) coming out of the returned
// future. Qt splits a large image's conversion or scaling over the pool's threads, unless it already runs on one of
// them: pictures read here are made ready on this one thread, without waking others that would compete with the
// main thread for the processor. Call it once the QApplication exists: a pool thread sets up Qt's event machinery
// for itself, which must not happen while the application sets up its own.
#pragma once

#include <QThreadPool>

#include <future>
#include <memory>
#include <type_traits>
#include <utility>

namespace norvanta::qt {

template <typename Work>
std::future<std::invoke_result_t<Work>> StartInBackground(Work work) {
    using Result = std::invoke_result_t<Work>;
    // The pool takes a copyable function; the task itself is not.
    auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
    std::future<Result> result = task->get_future();
    QThreadPool::globalInstance()->start([task] { (*task)(); });
    return result;
}

}  // namespace norvanta::qt
