#include "platform/access/kept_reply.h"

#include "platform/files/content_hash.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <system_error>

namespace norvanta::access {

namespace {

constexpr char kMagic[8] = {'N', 'V', 'R', 'O', 'W', 'S', '0', '1'};

// The entry starts with this, in the byte order of the machine that wrote it, followed by the reply.
struct Header {
    char magic[sizeof kMagic];
    files::ContentHash::Digest key;
    files::ContentHash::Digest digest;  // of the reply
    std::uint64_t bytes;                // the reply's
};

}  // namespace

namespace {

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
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
    files::ContentHash key;
    key.Add(query).Add(&helperInfo.st_size, sizeof helperInfo.st_size);
    key.Add(&helperInfo.st_mtim.tv_sec, sizeof helperInfo.st_mtim.tv_sec);
    key.Add(&helperInfo.st_mtim.tv_nsec, sizeof helperInfo.st_mtim.tv_nsec);
    if (!key.AddFile(fd, mRead.st_size)) return;
    mKey = key.Result();
    // One kept reply for each file and query: a file edited replaces its reply rather than adding one.
    mName = files::ContentHash::Hex(files::ContentHash().Add(mFile.string()).Add(query).Result()) + ".rows";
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
    if (!entry->Read(reply.data(), reply.size()) ||
        files::ContentHash().Add(reply.data(), reply.size()).Result() != header.digest)
        return std::nullopt;
    return reply;
}

// Written as it comes, into an entry that takes the place of the kept reply once whole. Only its owner may read it:
// the rows are the file's, which may be private.
void KeptReply::Add(std::string_view piece) {
    if (!mFolder) return;
    if (!mAdding) {
        mAdding = mFolder->Start(mName, mFile);
        mAdded = std::make_unique<files::ContentHash>();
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
