// Start-up's helper threads keep off the processor the main thread runs on. Left to itself, the scheduler at times
// puts a helper thread, or a thread a helper starts, beside the main thread on its processor, or moves the main
// thread, and the window waits meanwhile. On a machine with one processor, or where the process may use only one,
// nothing changes.
#pragma once

#include <sched.h>

namespace norvanta::app {

class HelperProcessors {
public:
    // Taken on the main thread: the processors the process may use, and those of them the main thread is not on now.
    static HelperProcessors OffCurrentThread();

    // For the scope of one helper's work the calling thread runs off the main thread's processor; threads it starts
    // meanwhile inherit that. Afterwards it may run on every processor the process may use.
    class Scope {
    public:
        explicit Scope(const HelperProcessors& processors);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        const HelperProcessors& mProcessors;
    };

private:
    bool mApply = false;  // false when the main thread has no processor to spare
    cpu_set_t mAll{};
    cpu_set_t mHelpers{};
};

}  // namespace norvanta::app
