// An open file descriptor, closed with the object; moved, never copied.
#pragma once

#include <unistd.h>

#include <utility>

namespace norvanta::files {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : mFd(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : mFd(std::exchange(other.mFd, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        std::swap(mFd, other.mFd);
        return *this;
    }
    ~FileDescriptor() {
        if (mFd >= 0) close(mFd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return mFd; }
    // Closes it now: false when the close reports an error (a write that did not reach the file).
    bool Close() { return close(std::exchange(mFd, -1)) == 0; }

private:
    int mFd;
};

}  // namespace norvanta::files
