#include "platform/access/kept_reply.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

// The hash is compiled in rather than linked: nothing more for the program to load at its start.
#define XXH_INLINE_ALL
#include <xxhash.h>

namespace norvanta::access {

namespace {

constexpr char kMagic[8] = {'N', 'V', 'R', 'O', 'W', 'S', '0', '1'};

// The entry starts with this, in the byte order of the machine that wrote it, followed by the reply.
struct Header {
    char magic[sizeof kMagic];
    KeptReply::Digest key;
    KeptReply::Digest digest;  // of the reply
    std::uint64_t bytes;       // the reply's
};

}  // namespace

// XXH3's 128 bits tell a file that changed, as rsync tells one, at 12 GB/s (16 MB in 1.3 ms) where BLAKE2b takes 21
// ms: an Access file of 150,000 places and its reply are 16 MB, and the 20 ms were a third of what reading our own
// format of those places takes. A hash made to resist forgery would guard nothing more: whoever can write the file
// can give it any rows.
class KeptReply::Hash {
public:
    Hash() { XXH3_128bits_reset(&mState); }
    Hash& Add(const void* bytes, size_t size) {
        XXH3_128bits_update(&mState, bytes, size);
        return *this;
    }
    Hash& Add(std::string_view text) {
        const std::uint64_t size = text.size();
        return Add(&size, sizeof size).Add(text.data(), text.size());
    }
    // Adds the bytes of the file open on fd; false when they cannot all be read.
    bool AddFile(int fd, off_t size) {
        std::vector<char> piece(1 << 20);
        for (off_t at = 0; at < size;) {
            const ssize_t n = pread(fd, piece.data(), piece.size(), at);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            Add(piece.data(), static_cast<size_t>(n));
            at += n;
        }
        return true;
    }
    KeptReply::Digest Result() const {
        const XXH128_hash_t digest = XXH3_128bits_digest(&mState);
        return {digest.low64, digest.high64};
    }

private:
    XXH3_state_t mState;
};

namespace {

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

std::string Hex(const KeptReply::Digest& digest) {
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(digest[1]),
                  static_cast<unsigned long long>(digest[0]));
    return text;
}

}  // namespace

KeptReply::KeptReply(const std::filesystem::path& folder, int fd, const std::string& fileName, const std::string& query,
                     const std::filesystem::path& helper)
    : mFd(fd) {
    std::error_code error;
    struct stat helperInfo {};
    // The file open on fd, as the system names it (a link resolved); as named, where the system does not say.
    mFile = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), error);
    if (error || !mFile.is_absolute()) mFile = std::filesystem::absolute(fileName, error);
    if (folder.empty() || error || fstat(fd, &mRead) != 0 || stat(helper.c_str(), &helperInfo) != 0) return;
    Hash key;
    key.Add(query).Add(&helperInfo.st_size, sizeof helperInfo.st_size);
    key.Add(&helperInfo.st_mtim.tv_sec, sizeof helperInfo.st_mtim.tv_sec);
    key.Add(&helperInfo.st_mtim.tv_nsec, sizeof helperInfo.st_mtim.tv_nsec);
    if (!key.AddFile(fd, mRead.st_size)) return;
    mKey = key.Result();
    // One kept reply for each file and query: a file edited replaces its reply rather than adding one.
    mName = Hex(Hash().Add(mFile.string()).Add(query).Result()) + ".rows";
    mFolder = files::CacheFolder::Open(folder);
}

KeptReply::~KeptReply() = default;

std::optional<std::string> KeptReply::Find(std::uint64_t maxBytes) const {
    std::optional<files::CacheFolder::Entry> entry = mFolder ? mFolder->Find(mName, mFile) : std::nullopt;
    Header header{};
    std::string reply;
    if (!entry || !entry->Read(&header, sizeof header) || std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 ||
        header.key != mKey || header.bytes > maxBytes || entry->Size() != header.bytes)
        return std::nullopt;
    reply.resize(header.bytes);
    if (!entry->Read(reply.data(), reply.size()) || Hash().Add(reply.data(), reply.size()).Result() != header.digest)
        return std::nullopt;
    return reply;
}

// Written as it comes, into an entry that takes the place of the kept reply once whole. Only its owner may read it:
// the rows are the file's, which may be private.
void KeptReply::Add(std::string_view piece) {
    if (!mFolder) return;
    if (!mAdding) {
        mAdding = mFolder->Start(mName, mFile);
        mAdded = std::make_unique<Hash>();
        const Header room{};
        mAdding->Write(&room, sizeof room);
    }
    if (!mAdding->Write(piece.data(), piece.size())) return;
    mAdded->Add(piece.data(), piece.size());
    mAddedBytes += piece.size();
}

void KeptReply::Keep() {
    struct stat now {};
    if (!mAdding || fstat(mFd, &now) != 0 || !SameFile(mRead, now)) return;
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.key = mKey;
    header.digest = mAdded->Result();
    header.bytes = mAddedBytes;
    if (mAdding->WriteAt(0, &header, sizeof header)) mAdding->Keep();
    mAdding.reset();
}

void KeptReply::Forget() const {
    if (mFolder) mFolder->Remove(mName);
}

}  // namespace norvanta::access
