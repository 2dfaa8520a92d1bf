/*
 * OffCurrentThread records, on the main thread, the process's processors and those minus the one
 * it runs on; each Scope narrows its thread to the latter and widens it back to all of them.
 */
#include "app/helper_processors.h"

#include <pthread.h>

namespace norvanta::app {

HelperProcessors HelperProcessors::OffCurrentThread() {
    HelperProcessors processors;
    const int current = sched_getcpu();
    // With no current processor known, or none left to spare below, mApply stays false and each
    // Scope does nothing.
    if (current < 0 || current >= CPU_SETSIZE || sched_getaffinity(0, sizeof processors.mAll, &processors.mAll) != 0)
        return processors;
    processors.mHelpers = processors.mAll;
    CPU_CLR(current, &processors.mHelpers);
    processors.mApply = CPU_COUNT(&processors.mHelpers) > 0;
    return processors;
}

// Failing to set the processors changes nothing but speed, so it is not reported.
HelperProcessors::Scope::Scope(const HelperProcessors& processors) : mProcessors(processors) {
    if (mProcessors.mApply) pthread_setaffinity_np(pthread_self(), sizeof mProcessors.mHelpers, &mProcessors.mHelpers);
}

HelperProcessors::Scope::~Scope() {
    if (mProcessors.mApply) pthread_setaffinity_np(pthread_self(), sizeof mProcessors.mAll, &mProcessors.mAll);
}

}  // namespace norvanta::app
