// The limits the helper puts on itself, in two steps: resources at the start, then, once everything that needs a
// file (the dynamic loader, iconv's conversion modules) is done, the system calls. After the second step the
// process can read, write on the descriptors it has, make an anonymous pipe, take and give back memory, and end;
// opening a file, creating one, starting a program or reaching the network fail with EPERM.
#pragma once

#include <cstddef>

namespace norvanta::access::reader {

// Address space, CPU time, file size (nothing may be written to a file) and core dumps (none).
inline constexpr size_t kMaxAddressSpace = size_t{1} << 30;
inline constexpr unsigned kMaxCpuSeconds = 8;
// Standard input, output and error, and room for a pipe (sandbox.cpp says why).
inline constexpr unsigned kMaxDescriptors = 8;

// Sets the resource limits. Throws std::system_error when the system refuses one.
void LimitResources();

// At most kMaxDescriptors descriptors, no new privileges, and the seccomp filter. Throws std::system_error when the
// system refuses one.
void RestrictSystemCalls();

}  // namespace norvanta::access::reader
