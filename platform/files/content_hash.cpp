#include "platform/files/content_hash.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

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
    // A piece that stays in the processor's cache and is never cleared: in the program, which maps each large block
    // afresh (app/main.cpp), the 9,000-place Access file of BM_Startup/offscreen/access_9000_first is hashed in 0.10
    // ms against 0.60 through a zeroed 1 MiB piece, and its helper starts that much sooner.
    constexpr std::size_t kPiece = 64 << 10;
    const std::unique_ptr<char[]> piece = std::make_unique_for_overwrite<char[]>(kPiece);
    for (off_t at = 0; at < size;) {
        const ssize_t n = pread(fd, piece.get(), kPiece, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        Add(piece.get(), static_cast<std::size_t>(n));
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
