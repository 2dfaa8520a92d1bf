// The program's cache folder on real folders: used only when it is the person's own and no one else may write it;
// an entry read only when it is an ordinary file of the person's, from the same source, and written whole under its
// own name, then renamed into place; a link in an entry's place replaced, never followed; the folder kept under its
// bound, the entries used least recently going first, those whose source is gone at once.
#include "platform/files/cache_folder.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using norvanta::files::CacheFolder;
using norvanta::support::TempFolder;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class CacheFolderTest : public testing::Test {
protected:
    CacheFolderTest() { std::ofstream(source) << "the source"; }

    std::shared_ptr<const CacheFolder> Folder() { return CacheFolder::Open(cachePath); }
    bool Keep(const std::string& name, const std::string& bytes, const fs::path& from) {
        CacheFolder::NewEntry entry = Folder()->Start(name, from);
        return entry.Write(bytes.data(), bytes.size()) && entry.Keep();
    }
    bool Keep(const std::string& name, const std::string& bytes) { return Keep(name, bytes, source); }
    // What is kept under name from source; nothing when nothing is found.
    std::optional<std::string> Found(const std::string& name, const fs::path& from) {
        std::optional<CacheFolder::Entry> entry = Folder()->Find(name, from);
        if (!entry) return std::nullopt;
        std::string bytes(entry->Size(), '\0');
        if (!entry->Read(bytes.data(), bytes.size())) return std::nullopt;
        return bytes;
    }
    std::optional<std::string> Found(const std::string& name) { return Found(name, source); }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(cachePath)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    const TempFolder folder;
    const fs::path cachePath = folder / "cache" / "norvanta", source = folder / "Luoghi.mdb";
};

TEST_F(CacheFolderTest, IsMadeForItsOwnerAloneAndUsedOnlyWhenNoOneElseMayWriteIt) {
    ASSERT_TRUE(Folder());
    EXPECT_EQ(fs::status(cachePath).permissions(), fs::perms::owner_all);
    EXPECT_TRUE(Keep("a.map", "picture"));
    EXPECT_EQ(Found("a.map"), "picture");

    for (const fs::perms others : {fs::perms::group_write, fs::perms::others_write}) {
        fs::permissions(cachePath, others, fs::perm_options::add);
        EXPECT_FALSE(Folder());
        fs::permissions(cachePath, others, fs::perm_options::remove);
    }
    EXPECT_TRUE(Folder());
    // A link in the folder's place, even to a folder fit to be used, and a folder of someone else's.
    const fs::path link = folder / "cache" / "linked";
    fs::create_directory_symlink(cachePath, link);
    EXPECT_FALSE(CacheFolder::Open(link));
    if (geteuid() == 0) {
        ASSERT_EQ(chown(cachePath.c_str(), 4242, 4242), 0);
        EXPECT_FALSE(Folder());
        ASSERT_EQ(chown(cachePath.c_str(), 0, 0), 0);
    }
    EXPECT_FALSE(CacheFolder::Open(""));
    std::ofstream(folder / "file") << "x";
    EXPECT_FALSE(CacheFolder::Open(folder / "file" / "norvanta"));
}

// The attack: an entry replaced by a link to a file of the person's. The next start neither reads through it nor
// writes into it: the link is replaced by the new entry.
TEST_F(CacheFolderTest, ALinkInAnEntrysPlaceIsReplacedNeverFollowed) {
    ASSERT_TRUE(Keep("a.map", "picture"));
    const fs::path mine = folder / "mine.txt";
    std::ofstream(mine) << "the person's own";
    fs::remove(cachePath / "a.map");
    fs::create_symlink(mine, cachePath / "a.map");
    EXPECT_FALSE(Found("a.map"));
    EXPECT_TRUE(Keep("a.map", "picture again"));
    EXPECT_EQ(Bytes(mine), "the person's own");
    EXPECT_FALSE(fs::is_symlink(cachePath / "a.map"));
    EXPECT_EQ(Found("a.map"), "picture again");
}

// A FIFO in an entry's place is passed over at once (opening it to read would wait for a writer), and so are an entry
// of another source, one of someone else's, and one that does not begin as an entry.
TEST_F(CacheFolderTest, FindsOnlyAnOrdinaryFileOfThePersonsFromTheSameSource) {
    ASSERT_TRUE(Folder());
    ASSERT_EQ(mkfifo((cachePath / "a.rows").c_str(), 0600), 0);
    EXPECT_FALSE(Found("a.rows"));
    EXPECT_TRUE(Keep("a.rows", "rows"));
    EXPECT_EQ(Found("a.rows"), "rows");

    EXPECT_FALSE(Found("a.rows", folder / "Altro.mdb"));
    std::ofstream(cachePath / "b.rows") << "rows written by someone else";
    EXPECT_FALSE(Found("b.rows"));
    if (geteuid() == 0) {
        ASSERT_EQ(chown((cachePath / "a.rows").c_str(), 4242, 4242), 0);
        EXPECT_FALSE(Found("a.rows"));
    }
}

// A disk that fills up while an entry is written: the entry is not kept, and what was kept stays as it was. (A limit
// on the size of the files a process may write stands in for the full disk, in a process of its own.)
TEST_F(CacheFolderTest, AnEntryCutShortIsNeverKept) {
    ASSERT_TRUE(Keep("a.map", "picture"));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(Keep("a.map", std::string(100'000, 'x')) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "kept although a write failed";
    EXPECT_EQ(Found("a.map"), "picture");
    EXPECT_EQ(Names(), std::vector<std::string>{"a.map"});
}

TEST_F(CacheFolderTest, TrimRemovesTheEntriesOfSourcesGoneThenTheLeastRecentlyUsed) {
    const fs::path gone = folder / "Tolto.mdb";
    std::ofstream(gone) << "soon gone";
    ASSERT_TRUE(Keep("gone.rows", "rows", gone));
    fs::remove(gone);
    ASSERT_TRUE(Keep("old.map", std::string(1000, 'o')));
    ASSERT_TRUE(Keep("new.map", std::string(1000, 'n')));
    ASSERT_TRUE(Keep("used.map", std::string(1000, 'u')));
    // Used in this order, each a second after the one before.
    const auto used = [&](const char* name, int second) {
        const timespec times[2] = {{second, 0}, {second, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, (cachePath / name).c_str(), times, 0), 0);
    };
    used("old.map", 1000);
    used("used.map", 1001);
    used("new.map", 1002);
    ASSERT_TRUE(Found("used.map"));  // now the most recent
    // Files that are not the folder's own entries: a new entry being written (its writer holds it), a killed writer's,
    // and a file that does not begin as an entry.
    CacheFolder::NewEntry writing = Folder()->Start("writing.map", source);
    std::ofstream(cachePath / ".killed.map.new-0123456789abcdef") << "half";
    std::ofstream(cachePath / "stray") << "stray";

    Folder()->Trim(2500);
    const std::vector<std::string> left = Names();
    EXPECT_EQ(left.size(), 3u) << testing::PrintToString(left);
    EXPECT_TRUE(std::count(left.begin(), left.end(), "new.map"));
    EXPECT_TRUE(std::count(left.begin(), left.end(), "used.map"));
    EXPECT_TRUE(std::any_of(left.begin(), left.end(),
                            [](const std::string& name) { return name.starts_with(".writing.map.new-"); }));
}

}  // namespace
