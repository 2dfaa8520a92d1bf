// Threads that the system cannot start, as under a tight bound on memory: while an object of this type lives, each
// new thread of the process asks for more room for its stack than an address space holds, so that starting it fails
// with EAGAIN (std::system_error resource_unavailable_try_again from std::thread and std::async), unless it names a
// stack size of its own. The threads that run stay as they are.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <stdexcept>

namespace norvanta::support {

class ThreadsThatCannotStart {
public:
    ThreadsThatCannotStart() {
        if (pthread_getattr_default_np(&mBefore) != 0) throw std::runtime_error("no default thread attributes");
        pthread_attr_t impossible;
        pthread_attr_init(&impossible);
        const bool set = pthread_attr_setstacksize(&impossible, std::size_t{1} << 50) == 0 &&
                         pthread_setattr_default_np(&impossible) == 0;
        pthread_attr_destroy(&impossible);
        if (!set) {
            pthread_attr_destroy(&mBefore);
            throw std::runtime_error("cannot make new threads' stacks too large to start");
        }
    }
    ~ThreadsThatCannotStart() {
        pthread_setattr_default_np(&mBefore);
        pthread_attr_destroy(&mBefore);
    }
    ThreadsThatCannotStart(const ThreadsThatCannotStart&) = delete;
    ThreadsThatCannotStart& operator=(const ThreadsThatCannotStart&) = delete;

private:
    pthread_attr_t mBefore;
};

}  // namespace norvanta::support
