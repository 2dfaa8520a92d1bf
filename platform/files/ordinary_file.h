// Reading a file that anyone may have put where the program looks: only an ordinary file is read, and opening it
// never waits. Opening a FIFO for reading waits for a writer, and reading a device (/dev/stdin, a terminal) for
// input: the file is opened without waiting (O_NONBLOCK) and anything but an ordinary file is refused before a byte
// of it is read.
#pragma once

#include "platform/files/file_descriptor.h"

#include <fcntl.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace norvanta::files {

enum class Links {
    Follow,  // a symbolic link is read as the file it names
    Refuse,  // a symbolic link in the name's last place is not opened
};

// Opens name, relative to the open folder `folder` (or to the current folder, AT_FDCWD), for reading. Nothing when
// it cannot be opened or is not an ordinary file; errno then says why (ENODEV for a file of another kind, ELOOP for
// a link that links refuses).
std::optional<FileDescriptor> OpenOrdinaryFile(const std::filesystem::path& name, Links links, int folder = AT_FDCWD);

// Every byte of the open file fd, from its start; nothing when a read fails, or when it holds more than maxBytes
// (errno EFBIG).
std::optional<std::string> ReadWholeFile(int fd, std::uint64_t maxBytes);

// Both: the bytes of the ordinary file `file`; nothing when OpenOrdinaryFile or ReadWholeFile give nothing.
std::optional<std::string> ReadOrdinaryFile(const std::filesystem::path& file, std::uint64_t maxBytes,
                                            Links links = Links::Follow);

}  // namespace norvanta::files
