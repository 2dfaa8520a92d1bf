#include "platform/files/cache_folder.h"

#include "platform/files/descriptor_io.h"
#include "platform/files/ordinary_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace norvanta::files {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'N', 'V', 'C', 'A', 'C', 'H', 'E', '1'};
// Longer than any path the system opens.
constexpr std::uint32_t kMaxSourceBytes = 1 << 16;

// A new entry's name until it is kept: hidden, after the entry's, with a part of its own.
constexpr std::string_view kNewMark = ".new-";

bool IsNewEntryName(std::string_view name) {
    return name.starts_with('.') && name.find(kNewMark) != std::string_view::npos;
}

// The bytes an entry begins with: the magic, the source's length (in the machine's byte order) and the source.
std::string Header(const fs::path& source) {
    const std::string path = source.string();
    const auto length = static_cast<std::uint32_t>(path.size());
    std::string header(kMagic, sizeof kMagic);
    header.append(reinterpret_cast<const char*>(&length), sizeof length);
    return header + path;
}

// The source the entry open on fd was made from, read from its start; nothing when it begins otherwise.
std::optional<std::string> SourceOf(int fd) {
    char magic[sizeof kMagic];
    std::uint32_t length = 0;
    if (!ReadAll(fd, magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0 ||
        !ReadAll(fd, &length, sizeof length) || length > kMaxSourceBytes)
        return std::nullopt;
    std::string source(length, '\0');
    if (!ReadAll(fd, source.data(), source.size())) return std::nullopt;
    return source;
}

bool IsPersons(const struct stat& info) { return info.st_uid == geteuid(); }

// Makes folder and every missing folder above it, readable by their owner only.
void MakeFolders(const fs::path& folder) {
    if (folder.empty() || folder == folder.root_path()) return;
    if (mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) return;
    if (errno != ENOENT) return;
    MakeFolders(folder.parent_path());
    mkdir(folder.c_str(), 0700);
}

}  // namespace

fs::path PersonsCacheFolder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache != nullptr && fs::path(cache).is_absolute()) return fs::path(cache) / "norvanta";
    const char* home = std::getenv("HOME");
    if (home != nullptr && fs::path(home).is_absolute()) return fs::path(home) / ".cache" / "norvanta";
    return {};
}

std::shared_ptr<const CacheFolder> CacheFolder::Open(const fs::path& folder) {
    if (folder.empty()) return nullptr;
    MakeFolders(folder.lexically_normal());
    FileDescriptor fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    if (fd.Get() < 0 || fstat(fd.Get(), &info) != 0 || !S_ISDIR(info.st_mode) || !IsPersons(info) ||
        (info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return nullptr;
    return std::shared_ptr<const CacheFolder>(new CacheFolder(std::move(fd)));
}

bool CacheFolder::Entry::Read(void* bytes, std::size_t size) {
    if (size > mSize) return false;
    mSize -= size;
    return ReadAll(mFd.Get(), bytes, size);
}

std::optional<CacheFolder::Entry> CacheFolder::Find(const std::string& name, const fs::path& source) const {
    std::optional<FileDescriptor> fd = OpenOrdinaryFile(name, Links::Refuse, mFolder.Get());
    struct stat info {};
    if (!fd || fstat(fd->Get(), &info) != 0 || !IsPersons(info)) return std::nullopt;
    const std::uint64_t headerBytes = Header(source).size();
    if (SourceOf(fd->Get()) != source.string() || static_cast<std::uint64_t>(info.st_size) < headerBytes)
        return std::nullopt;
    // Used now: Trim removes the entries used least recently first.
    futimens(fd->Get(), nullptr);
    return Entry(std::move(*fd), static_cast<std::uint64_t>(info.st_size) - headerBytes);
}

CacheFolder::NewEntry CacheFolder::Start(const std::string& name, const fs::path& source) const {
    const std::string header = Header(source);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::uint64_t random = 0;
        if (getrandom(&random, sizeof random, 0) != sizeof random) break;
        char part[17];
        std::snprintf(part, sizeof part, "%016llx", static_cast<unsigned long long>(random));
        std::string temporary = "." + name + std::string(kNewMark) + part;
        FileDescriptor fd(
            openat(mFolder.Get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (fd.Get() < 0 && errno == EEXIST) continue;
        if (fd.Get() < 0) break;
        // Held while it is written: Trim takes a new entry that no writer holds for one whose writer was killed.
        flock(fd.Get(), LOCK_EX);
        NewEntry entry(shared_from_this(), name, std::move(temporary), std::move(fd), header.size());
        entry.mFailed = !WriteAll(entry.mFd->Get(), header.data(), header.size());
        return entry;
    }
    return NewEntry(shared_from_this(), name, {}, std::nullopt, header.size());
}

void CacheFolder::Remove(const std::string& name) const { unlinkat(mFolder.Get(), name.c_str(), 0); }

void CacheFolder::Trim(std::uint64_t maxBytes) const {
    struct Kept {
        std::string name;
        struct timespec used;
        std::uint64_t bytes;
    };
    std::vector<Kept> kept;
    const int listed = openat(mFolder.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* folder = listed < 0 ? nullptr : fdopendir(listed);
    if (folder == nullptr) {
        if (listed >= 0) close(listed);
        return;
    }
    while (const dirent* found = readdir(folder)) {
        const std::string name = found->d_name;
        if (name == "." || name == "..") continue;
        FileDescriptor fd(openat(mFolder.Get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat info {};
        if (fd.Get() < 0) {
            // A link, or a FIFO or socket nobody may open: only someone else can have put it there.
            if (errno == ELOOP || errno == ENXIO) unlinkat(mFolder.Get(), name.c_str(), 0);
            continue;
        }
        if (fstat(fd.Get(), &info) != 0 || S_ISDIR(info.st_mode) || !IsPersons(info)) continue;
        if (!S_ISREG(info.st_mode)) {
            unlinkat(mFolder.Get(), name.c_str(), 0);
            continue;
        }
        if (IsNewEntryName(name)) {
            if (flock(fd.Get(), LOCK_EX | LOCK_NB) == 0) unlinkat(mFolder.Get(), name.c_str(), 0);
            continue;
        }
        const std::optional<std::string> source = SourceOf(fd.Get());
        struct stat sourceInfo {};
        if (!source || (stat(source->c_str(), &sourceInfo) != 0 && (errno == ENOENT || errno == ENOTDIR))) {
            unlinkat(mFolder.Get(), name.c_str(), 0);
            continue;
        }
        kept.push_back({name, info.st_mtim, static_cast<std::uint64_t>(info.st_size)});
    }
    closedir(folder);
    std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) {
        return a.used.tv_sec != b.used.tv_sec ? a.used.tv_sec < b.used.tv_sec : a.used.tv_nsec < b.used.tv_nsec;
    });
    std::uint64_t bytes = 0;
    for (const Kept& entry : kept) bytes += entry.bytes;
    for (const Kept& entry : kept) {
        if (bytes <= maxBytes) break;
        if (unlinkat(mFolder.Get(), entry.name.c_str(), 0) == 0) bytes -= entry.bytes;
    }
}

CacheFolder::NewEntry::NewEntry(std::shared_ptr<const CacheFolder> folder, std::string name, std::string temporary,
                                std::optional<FileDescriptor> fd, std::uint64_t headerBytes)
    : mFolder(std::move(folder)),
      mName(std::move(name)),
      mTemporary(std::move(temporary)),
      mFd(std::move(fd)),
      mHeaderBytes(headerBytes),
      mFailed(!mFd) {}

CacheFolder::NewEntry::NewEntry(NewEntry&&) noexcept = default;
CacheFolder::NewEntry& CacheFolder::NewEntry::operator=(NewEntry&&) noexcept = default;

CacheFolder::NewEntry::~NewEntry() {
    if (!mTemporary.empty()) unlinkat(mFolder->mFolder.Get(), mTemporary.c_str(), 0);
}

bool CacheFolder::NewEntry::Write(const void* bytes, std::size_t size) {
    mFailed = mFailed || mHeaderBytes + mWritten + size > kMaxBytes || !WriteAll(mFd->Get(), bytes, size);
    if (!mFailed) mWritten += size;
    return !mFailed;
}

bool CacheFolder::NewEntry::WriteAt(std::uint64_t offset, const void* bytes, std::size_t size) {
    mFailed = mFailed || offset + size > mWritten ||
              pwrite(mFd->Get(), bytes, size, static_cast<off_t>(mHeaderBytes + offset)) != static_cast<ssize_t>(size);
    return !mFailed;
}

// Renamed into place before it is closed, which lets its lock go: a Trim meanwhile would take it for a killed
// writer's. A close that fails (a write the system took but could not store) takes it out again.
bool CacheFolder::NewEntry::Keep() {
    const int folder = mFolder->mFolder.Get();
    if (mFailed || renameat(folder, mTemporary.c_str(), folder, mName.c_str()) != 0) return false;
    mTemporary.clear();
    if (!mFd->Close()) {
        unlinkat(folder, mName.c_str(), 0);
        return false;
    }
    mFolder->Trim();
    return true;
}

}  // namespace norvanta::files
