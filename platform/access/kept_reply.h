// The helper's reply for an Access file, kept in the person's cache folder from one start-up to the next, so that
// opening the same file again reads its rows from there rather than running the helper on it. Read that way, the
// rows of 9,000 and 150,000 places take 1.0 and 34 ms, against 2.5 and 64 from our own format and 9.7 and 141-154
// through the helper (BM_AccessVsSqlite, two runs); the window opened again is shown at 0.98-1.02 and 0.90-0.91 times
// the time of the same places in our own format, against 1.28-1.42 and 2.63-2.86 opened for the first time
// (BM_Startup, offscreen, 15 launches of each, two runs).
//
// A kept reply belongs to one file (by its absolute path) and one query: it is found again only for the same bytes
// of the file, the same query and the same helper (its size and time of change), and only when its own bytes are
// those kept (their digest); the program's reply reader then checks it as it checks the helper's. Only a reply that
// gave every row is kept, and only when the file did not change while the helper read it. It is an entry of the
// program's cache folder (platform/files/cache_folder.h), which says what may be kept there and how: a folder that
// cannot be used keeps nothing, and says nothing.
#pragma once

#include "platform/files/cache_folder.h"
#include "platform/files/content_hash.h"

#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace norvanta::access {

class KeptReply {
public:
    // The reply to query of the Access file open (read-only) on fd, named fileName (or as the system names the open
    // file), that helper gives, kept in the cache folder folder; an empty folder keeps nothing, and so does a file
    // that cannot be read whole.
    KeptReply(const std::filesystem::path& folder, int fd, const std::string& fileName, const std::string& query,
              const std::filesystem::path& helper);
    ~KeptReply();
    KeptReply(const KeptReply&) = delete;
    KeptReply& operator=(const KeptReply&) = delete;

    // The kept reply, as it was kept; nothing when none is kept for these bytes, query and helper, when the kept
    // file is not whole, or when its reply is longer than maxBytes.
    std::optional<std::string> Find(std::uint64_t maxBytes) const;
    // Takes the next piece of a new reply, written as it comes rather than held; what was kept stays until Keep.
    void Add(std::string_view piece);
    // Keeps the reply added, whole, in place of what was kept; nothing when the file changed since this object read
    // it, or a piece or the entry could not be written whole.
    void Keep();
    // Removes what is kept, so that the next start-up runs the helper.
    void Forget() const;

private:
    using Digest = files::ContentHash::Digest;

    std::shared_ptr<const files::CacheFolder> mFolder;  // none: nothing is kept
    std::string mName;
    std::filesystem::path mFile;  // absolute
    Digest mKey{};                // of the file's bytes, the query and the helper
    int mFd;
    struct stat mRead {};  // the file, as this object read it
    // The reply being added: the entry it goes to until it is whole, and the digest of what it holds.
    std::optional<files::CacheFolder::NewEntry> mAdding;
    std::unique_ptr<files::ContentHash> mAdded;
    std::uint64_t mAddedBytes = 0;
};

}  // namespace norvanta::access
