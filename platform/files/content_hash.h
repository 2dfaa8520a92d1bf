// A digest that tells bytes that changed: XXH3's 128 bits, as rsync tells a changed file, at 12 GB/s (16 MB in 1.3
// ms) where BLAKE2b takes 21 ms. What the program keeps in its cache folder is found again only for the digest of
// the bytes it was made from. A hash made to resist forgery would guard nothing more: whoever can write a source
// file can make it say anything.
#pragma once

#include <sys/types.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace norvanta::files {

class ContentHash {
public:
    using Digest = std::array<std::uint64_t, 2>;

    ContentHash();
    ~ContentHash();
    ContentHash(const ContentHash&) = delete;
    ContentHash& operator=(const ContentHash&) = delete;

    ContentHash& Add(const void* bytes, std::size_t size);
    // Adds text after its length, so that texts added in turn are told apart however they split.
    ContentHash& Add(std::string_view text);
    // Adds the first size bytes of the file open on fd, read from its start; false when they cannot all be read.
    bool AddFile(int fd, off_t size);
    // The digest of what was added so far.
    Digest Result() const;

    // The digest as 32 hexadecimal digits, for a name in the cache folder.
    static std::string Hex(const Digest& digest);

private:
    struct State;
    std::unique_ptr<State> mState;
};

}  // namespace norvanta::files
