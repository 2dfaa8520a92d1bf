#include "platform/files/content_hash.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

// The hash is compiled in rather than linked: nothing more for the program to load at its start.
#define XXH_INLINE_ALL
#include <xxhash.h>

namespace norvanta::files {

struct ContentHash::State {
    XXH3_state_t xxh3;
};

ContentHash::ContentHash() : mState(std::make_unique<State>()) { XXH3_128bits_reset(&mState->xxh3); }

ContentHash::~ContentHash() = default;

ContentHash& ContentHash::Add(const void* bytes, std::size_t size) {
    XXH3_128bits_update(&mState->xxh3, bytes, size);
    return *this;
}

ContentHash& ContentHash::Add(std::string_view text) {
    const std::uint64_t size = text.size();
    return Add(&size, sizeof size).Add(text.data(), text.size());
}

bool ContentHash::AddFile(int fd, off_t size) {
    std::vector<char> piece(1 << 20);
    for (off_t at = 0; at < size;) {
        const ssize_t n = pread(fd, piece.data(), piece.size(), at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        Add(piece.data(), static_cast<std::size_t>(n));
        at += n;
    }
    return true;
}

ContentHash::Digest ContentHash::Result() const {
    const XXH128_hash_t digest = XXH3_128bits_digest(&mState->xxh3);
    return {digest.low64, digest.high64};
}

std::string ContentHash::Hex(const Digest& digest) {
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(digest[1]),
                  static_cast<unsigned long long>(digest[0]));
    return text;
}

}  // namespace norvanta::files
