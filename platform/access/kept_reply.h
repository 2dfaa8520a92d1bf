// The helper's reply for an Access file, kept in the person's cache folder from one start-up to the next, so that
// opening the same file again reads its rows from there rather than running the helper on it, which is several
// times slower than reading our own format.
//
// A kept reply belongs to one file (by its absolute path) and one query: it is found again only for the same bytes
// of the file, the same query and the same helper (its size and time of change), and only when its own bytes are
// those kept (their digest); the program's reply reader then checks it as it checks the helper's. Only a reply that
// gave every row is kept, and only when the file did not change while the helper read it. The cache is a
// convenience: a folder that cannot be read or written keeps nothing, and says nothing.
#pragma once

#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace norvanta::access {

class KeptReply {
public:
    // The reply to query of the Access file open (read-only) on fd, named fileName, that helper gives, kept in
    // folder; an empty folder keeps nothing, and so does a file that cannot be read whole.
    KeptReply(const std::filesystem::path& folder, int fd, const std::string& fileName, const std::string& query,
              const std::filesystem::path& helper);

    // The kept reply, as it was kept; nothing when none is kept for these bytes, query and helper, or the kept
    // file is not whole.
    std::optional<std::string> Find() const;
    // Keeps reply in place of what was kept, whole or not at all; nothing when the file changed since this object
    // read it.
    void Keep(std::string_view reply) const;
    // Removes what is kept, so that the next start-up runs the helper.
    void Forget() const;

    using Digest = std::array<std::uint64_t, 2>;

private:
    std::filesystem::path mFile;  // empty: nothing is kept
    Digest mKey{};                // of the file's bytes, the query and the helper
    int mFd;
    struct stat mRead {};  // the file, as this object read it
};

}  // namespace norvanta::access
