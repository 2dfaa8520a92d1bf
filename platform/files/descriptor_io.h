// Reading and writing all of some bytes through a descriptor, which read() and write() may do a part at a time.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace norvanta::files {

// False when the descriptor fails or ends first.
inline bool ReadAll(int fd, void* bytes, std::size_t size) {
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = read(fd, static_cast<char*>(bytes) + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// False when the descriptor fails first.
inline bool WriteAll(int fd, const void* bytes, std::size_t size) {
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = write(fd, static_cast<const char*>(bytes) + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace norvanta::files
