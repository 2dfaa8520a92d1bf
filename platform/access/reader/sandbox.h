// The limits the helper puts on itself, in two steps: resources at the start, then, once everything that needs a
// file (the dynamic loader, iconv's conversion modules) is done, the system calls. After the second step the
// process can read, write on the descriptors it has, make an anonymous pipe, take and give back memory, and end;
// opening a file, creating one, starting a program or reaching the network fail with EPERM.
#pragma once

#include <cstdint>

namespace norvanta::access::reader {

// Sets the resource limits of helper_limits.h for a file of fileBytes bytes: address space, CPU time, file size
// (nothing may be written to a file) and core dumps (none). Throws std::system_error when the system refuses one.
void LimitResources(std::uint64_t fileBytes);

// At most kMaxDescriptors descriptors, no new privileges, and the seccomp filter. Throws std::system_error when the
// system refuses one.
void RestrictSystemCalls();

}  // namespace norvanta::access::reader
