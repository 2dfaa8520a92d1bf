#include "platform/access/reader/sandbox.h"

#include "platform/access/helper_limits.h"

#include <fcntl.h>
#include <seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <system_error>

namespace norvanta::access::reader {

namespace {

[[noreturn]] void Fail(int code, const char* what) { throw std::system_error(code, std::generic_category(), what); }

void Limit(int resource, rlim_t soft, rlim_t hard) {
    const rlimit limit{soft, hard};
    if (setrlimit(resource, &limit) != 0) Fail(errno, "setrlimit");
}

// AddressSanitizer and ThreadSanitizer reserve terabytes of address space for their shadow memory before the
// helper runs: under them no bound on the address space fits, so none is set, and the sanitizers' own bounds and
// SQLite's heap limit stand in for it.
constexpr bool kShadowMemory =
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    true;
#else
    false;
#endif
#else
    false;
#endif

template <typename... Conditions>
void AllowIf(scmp_filter_ctx filter, int call, Conditions... conditions) {
    const int rc = seccomp_rule_add(filter, SCMP_ACT_ALLOW, call, sizeof...(Conditions), conditions...);
    if (rc != 0) Fail(-rc, "seccomp_rule_add");
}

struct FilterRelease {
    void operator()(scmp_filter_ctx filter) const { seccomp_release(filter); }
};

}  // namespace

void LimitResources(std::uint64_t fileBytes) {
    if (!kShadowMemory) Limit(RLIMIT_AS, MaxAddressSpace(fileBytes), MaxAddressSpace(fileBytes));
    // SIGXCPU at the soft limit, SIGKILL a second later.
    Limit(RLIMIT_CPU, MaxCpuSeconds(fileBytes), MaxCpuSeconds(fileBytes) + 1);
    Limit(RLIMIT_FSIZE, 0, 0);
    Limit(RLIMIT_CORE, 0, 0);
}

void RestrictSystemCalls() {
    Limit(RLIMIT_NOFILE, kMaxDescriptors, kMaxDescriptors);
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) Fail(errno, "prctl");
    const std::unique_ptr<void, FilterRelease> filter(seccomp_init(SCMP_ACT_ERRNO(EPERM)));
    if (!filter) Fail(ENOMEM, "seccomp_init");
    // Reading the file's mapping and writing the reply, memory, time, and the ways a process ends (abort included).
    // An anonymous pipe reaches nothing outside the process; the sanitizers make one to test whether memory can
    // be read.
    static constexpr int kAllowed[] = {
        SCMP_SYS(read),           SCMP_SYS(write),         SCMP_SYS(writev),
        SCMP_SYS(lseek),          SCMP_SYS(fstat),         SCMP_SYS(close),
        SCMP_SYS(mmap),           SCMP_SYS(munmap),        SCMP_SYS(mremap),
        SCMP_SYS(mprotect),       SCMP_SYS(brk),           SCMP_SYS(madvise),
        SCMP_SYS(futex),          SCMP_SYS(clock_gettime), SCMP_SYS(gettimeofday),
        SCMP_SYS(getrandom),      SCMP_SYS(getpid),        SCMP_SYS(gettid),
        SCMP_SYS(rt_sigprocmask), SCMP_SYS(rt_sigaction),  SCMP_SYS(rt_sigreturn),
        SCMP_SYS(sigaltstack),    SCMP_SYS(exit),          SCMP_SYS(exit_group),
        SCMP_SYS(pipe),           SCMP_SYS(pipe2),
    };
    for (const int call : kAllowed) {
        const int rc = seccomp_rule_add(filter.get(), SCMP_ACT_ALLOW, call, 0);
        if (rc != 0) Fail(-rc, "seccomp_rule_add");
    }
    // A signal to itself only (abort raises SIGABRT with tgkill): never to the program or another process.
    // Compared whole, as the kernel reads the lower half: a value equal whole is equal there too.
    AllowIf(filter.get(), SCMP_SYS(tgkill), SCMP_A0(SCMP_CMP_EQ, static_cast<scmp_datum_t>(getpid())));
    // The status of a descriptor it has (what fstat asks, AT_EMPTY_PATH), never of a name looked up from the
    // current folder: the descriptor must be a small number, not AT_FDCWD. The kernel reads both as 32-bit ints, so
    // only their lower half is compared. The filter cannot read the name itself; with AT_EMPTY_PATH and a
    // descriptor that is no folder (the helper holds none), only an absolute name is still looked up.
    AllowIf(filter.get(), SCMP_SYS(newfstatat), SCMP_A0(SCMP_CMP_MASKED_EQ, 0xFFFFFF00, 0),
            SCMP_A3(SCMP_CMP_MASKED_EQ, AT_EMPTY_PATH, AT_EMPTY_PATH));
    const int rc = seccomp_load(filter.get());
    if (rc != 0) Fail(-rc, "seccomp_load");
}

}  // namespace norvanta::access::reader

// LeakSanitizer looks for leaks at exit from a thread it starts and a ptrace of the process, which the filter
// forbids: in a sanitizer build the helper leaves leak checking to the tests that run its code in process.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif
#endif
