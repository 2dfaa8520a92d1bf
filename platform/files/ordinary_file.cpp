/*
 * Opens a file only once the opened descriptor shows an ordinary file, and reads an open file
 * whole up to a bound; ReadOrdinaryFile joins the two. The kind is checked with fstat on the
 * descriptor itself, so the file checked is the file read. O_NONBLOCK means the open never waits
 * for a FIFO's writer.
 */
#include "platform/files/ordinary_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

namespace norvanta::files {

namespace {

// EFBIG lets a caller tell a file refused for its size from one whose read failed.
std::optional<std::string> TooLong() {
    errno = EFBIG;
    return std::nullopt;
}

}  // namespace

std::optional<FileDescriptor> OpenOrdinaryFile(const std::filesystem::path& name, Links links, int folder) {
    const int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (links == Links::Refuse ? O_NOFOLLOW : 0);
    FileDescriptor fd(openat(folder, name.c_str(), flags));
    if (fd.Get() < 0) return std::nullopt;
    struct stat info {};
    if (fstat(fd.Get(), &info) != 0) return std::nullopt;
    // ENODEV marks a file of another kind, such as a FIFO, a folder or a device.
    if (!S_ISREG(info.st_mode)) {
        errno = ENODEV;
        return std::nullopt;
    }
    return fd;
}

// Reads to the end rather than to the size fstat gives, which a file that grows meanwhile outdates; at most one
// byte past the bound, which tells a file that is too long.
std::optional<std::string> ReadWholeFile(int fd, std::uint64_t maxBytes) {
    struct stat info {};
    if (fstat(fd, &info) != 0) return std::nullopt;
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) return TooLong();
    const std::uint64_t room = maxBytes + 1;
    // One byte past fstat's size, so a file that has not grown ends inside the first buffer: for
    // size 10 the buffer holds 11, pread gives 10 and then 0.
    std::string bytes(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            // A full buffer of maxBytes + 1 bytes proves the file passes the bound; otherwise the
            // buffer doubles up to that size, as 11, 22, 44.
            if (bytes.size() >= room) return TooLong();
            bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(room, 2 * bytes.size())));
        }
        // pread at done leaves the descriptor's own offset untouched.
        const ssize_t n = pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

std::optional<std::string> ReadOrdinaryFile(const std::filesystem::path& file, std::uint64_t maxBytes, Links links) {
    const std::optional<FileDescriptor> fd = OpenOrdinaryFile(file, links);
    if (!fd) return std::nullopt;
    return ReadWholeFile(fd->Get(), maxBytes);
}

}  // namespace norvanta::files
