// The program's own folder in the person's cache (norvanta in $XDG_CACHE_HOME, else in ~/.cache): what it keeps from
// one start-up to the next to start sooner (a map's picture, an Access file's rows). Nothing in it is needed: an
// entry may go at any time, and a folder that cannot be used keeps nothing and says nothing.
//
// The folder is the program's alone. It is made readable by its owner only, and used only when it is a folder (not a
// link to one) of the person's own that no one else may write. An entry is opened without following a link and
// without waiting, and read only when it is an ordinary file of the person's: a link or a FIFO put in its place is
// passed over, never followed or waited on. A new entry is written whole under a name of its own, each write and the
// close checked, then renamed over the entry's name: a link in its place is replaced, never written through, and no
// start-up reads half an entry, or keeps one that a full disk cut short. The folder holds at most kMaxBytes of
// entries: Trim removes the entries whose source file is gone, then those used least recently.
//
// Each entry begins with the absolute path of the file it was made from, its source; after it come the bytes of the
// entry's own kind, which the caller reads and writes.
#pragma once

#include "platform/files/file_descriptor.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace norvanta::files {

// Where the program's cache folder is: norvanta in $XDG_CACHE_HOME when that is an absolute path, else in
// $HOME/.cache; empty when neither is known. It may not exist yet.
std::filesystem::path PersonsCacheFolder();

class CacheFolder : public std::enable_shared_from_this<CacheFolder> {
public:
    // What the entries may take together: some 280 pictures of the map, or the rows of some 2.5 million places.
    static constexpr std::uint64_t kMaxBytes = std::uint64_t{256} << 20;

    // The folder at path, made (with any folder missing above it) when missing. Nothing when it cannot be made, or
    // may not be used: not a folder, a link, not the person's own, or writable by others.
    static std::shared_ptr<const CacheFolder> Open(const std::filesystem::path& folder);

    // An entry as it is found: its bytes after the source's path, read in turn.
    class Entry {
    public:
        // The bytes the entry holds after its source's path.
        std::uint64_t Size() const { return mSize; }
        // The next size bytes; false when the entry holds fewer or a read fails.
        bool Read(void* bytes, std::size_t size);

    private:
        friend class CacheFolder;
        Entry(FileDescriptor fd, std::uint64_t size) : mFd(std::move(fd)), mSize(size) {}
        FileDescriptor mFd;
        std::uint64_t mSize;
    };

    // A new entry, written under a name of its own until Keep puts it in place; removed unless kept.
    class NewEntry {
    public:
        NewEntry(NewEntry&&) noexcept;
        NewEntry& operator=(NewEntry&&) noexcept;
        ~NewEntry();

        // Adds bytes after those written; false, now and from then on, once a write failed or the entry would pass
        // kMaxBytes.
        bool Write(const void* bytes, std::size_t size);
        // Writes bytes over some already written, from offset (counted from the first byte after the source's
        // path); false as Write.
        bool WriteAt(std::uint64_t offset, const void* bytes, std::size_t size);
        // Puts the entry in place of what was kept under its name, then trims the folder; false, and nothing changed,
        // when a write or the close failed.
        bool Keep();

    private:
        friend class CacheFolder;
        NewEntry(std::shared_ptr<const CacheFolder> folder, std::string name, std::string temporary,
                 std::optional<FileDescriptor> fd, std::uint64_t headerBytes);
        std::shared_ptr<const CacheFolder> mFolder;
        std::string mName;
        std::string mTemporary;  // empty once kept or removed
        std::optional<FileDescriptor> mFd;
        std::uint64_t mHeaderBytes;
        std::uint64_t mWritten = 0;
        bool mFailed = false;
    };

    // The entry kept under name from source; nothing when there is none, when it is not an ordinary file of the
    // person's, or when it was made from another source. Finding it counts as a use of it.
    std::optional<Entry> Find(const std::string& name, const std::filesystem::path& source) const;
    // Starts a new entry to keep under name, made from source. A name holds no '/' and does not start with '.'.
    NewEntry Start(const std::string& name, const std::filesystem::path& source) const;
    // Removes what is kept under name.
    void Remove(const std::string& name) const;
    // Removes the entries whose source file is gone, then, while the entries take more than maxBytes, the one used
    // least recently; and the files of new entries whose writer was killed. Files that are no entry of this program
    // are left as they are.
    void Trim(std::uint64_t maxBytes = kMaxBytes) const;

private:
    explicit CacheFolder(FileDescriptor folder) : mFolder(std::move(folder)) {}

    FileDescriptor mFolder;
};

}  // namespace norvanta::files
