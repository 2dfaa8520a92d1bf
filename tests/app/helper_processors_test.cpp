// A helper keeps off the processor the main thread was on for the scope of its work, and afterwards may run on
// every processor again; where the process may use only one processor, nothing changes.
#include "app/helper_processors.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <thread>

namespace {

cpu_set_t ThisThreadsProcessors() {
    cpu_set_t processors;
    CPU_ZERO(&processors);
    EXPECT_EQ(pthread_getaffinity_np(pthread_self(), sizeof processors, &processors), 0);
    return processors;
}

TEST(HelperProcessors, AHelperKeepsOffOneProcessorForTheScopeOfItsWork) {
    const cpu_set_t all = ThisThreadsProcessors();
    const norvanta::app::HelperProcessors helpers = norvanta::app::HelperProcessors::OffCurrentThread();
    std::thread helper([&] {
        {
            const norvanta::app::HelperProcessors::Scope offMain(helpers);
            const cpu_set_t during = ThisThreadsProcessors();
            cpu_set_t left;
            CPU_AND(&left, &during, &all);
            EXPECT_TRUE(CPU_EQUAL(&left, &during)) << "a helper runs on a processor the process may not use";
            EXPECT_EQ(CPU_COUNT(&during), CPU_COUNT(&all) > 1 ? CPU_COUNT(&all) - 1 : CPU_COUNT(&all));
        }
        const cpu_set_t after = ThisThreadsProcessors();
        EXPECT_TRUE(CPU_EQUAL(&after, &all));
    });
    helper.join();
}

}  // namespace
