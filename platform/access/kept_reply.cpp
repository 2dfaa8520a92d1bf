#include "platform/access/kept_reply.h"

#include "platform/files/descriptor_io.h"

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

// The file starts with this, in the byte order of the machine that wrote it, followed by the reply.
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
    const std::filesystem::path file = std::filesystem::absolute(fileName, error);
    if (folder.empty() || error || fstat(fd, &mRead) != 0 || stat(helper.c_str(), &helperInfo) != 0) return;
    Hash key;
    key.Add(query).Add(&helperInfo.st_size, sizeof helperInfo.st_size);
    key.Add(&helperInfo.st_mtim.tv_sec, sizeof helperInfo.st_mtim.tv_sec);
    key.Add(&helperInfo.st_mtim.tv_nsec, sizeof helperInfo.st_mtim.tv_nsec);
    if (!key.AddFile(fd, mRead.st_size)) return;
    mKey = key.Result();
    // One kept reply for each file and query: a file edited replaces its reply rather than adding one.
    mFile = folder / (Hex(Hash().Add(file.string()).Add(query).Result()) + ".rows");
}

std::optional<std::string> KeptReply::Find(std::uint64_t maxBytes) const {
    if (mFile.empty()) return std::nullopt;
    const int fd = open(mFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    Header header{};
    struct stat info {};
    std::string reply;
    const bool whole = files::ReadAll(fd, &header, sizeof header) &&
                       std::memcmp(header.magic, kMagic, sizeof kMagic) == 0 && header.key == mKey &&
                       header.bytes <= maxBytes && fstat(fd, &info) == 0 &&
                       static_cast<std::uint64_t>(info.st_size) == sizeof header + header.bytes &&
                       (reply.resize(header.bytes), files::ReadAll(fd, reply.data(), reply.size()));
    close(fd);
    if (!whole) return std::nullopt;
    if (Hash().Add(reply.data(), reply.size()).Result() != header.digest) return std::nullopt;
    return reply;
}

KeptReply::~KeptReply() {
    if (mAddingFd < 0) return;
    close(mAddingFd);
    unlink(mAdding.c_str());
}

// Written beside the kept reply and put in its place when whole, so that a start-up never reads half a reply. Only
// its owner may read it: the rows are the file's, which may be private.
void KeptReply::Add(std::string_view piece) {
    if (mFile.empty() || mAddFailed) return;
    if (mAddingFd < 0) {
        std::error_code error;
        std::filesystem::create_directories(mFile.parent_path(), error);
        mAdding = mFile.string() + ".XXXXXX";
        mAddingFd = error ? -1 : mkostemp(mAdding.data(), O_CLOEXEC);
        mAdded = std::make_unique<Hash>();
        const Header room{};
        mAddFailed = mAddingFd < 0 || !files::WriteAll(mAddingFd, &room, sizeof room);
    }
    mAddFailed = mAddFailed || !files::WriteAll(mAddingFd, piece.data(), piece.size());
    if (mAddFailed) return;
    mAdded->Add(piece.data(), piece.size());
    mAddedBytes += piece.size();
}

void KeptReply::Keep() {
    struct stat now {};
    if (mAddingFd < 0 || mAddFailed || fstat(mFd, &now) != 0 || !SameFile(mRead, now)) return;
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.key = mKey;
    header.digest = mAdded->Result();
    header.bytes = mAddedBytes;
    const bool written = pwrite(mAddingFd, &header, sizeof header, 0) == static_cast<ssize_t>(sizeof header);
    const bool closed = close(mAddingFd) == 0;
    mAddingFd = -1;
    if (!written || !closed || std::rename(mAdding.c_str(), mFile.c_str()) != 0) unlink(mAdding.c_str());
}

void KeptReply::Forget() const {
    if (!mFile.empty()) unlink(mFile.c_str());
}

}  // namespace norvanta::access
