#include "tests/app/folder_snapshot.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>

namespace norvanta::test {

namespace {

EntryState StateOf(const std::filesystem::path& Path) {
    struct stat info {};
    if (lstat(Path.c_str(), &info) != 0) throw std::runtime_error("cannot stat " + Path.string());
    EntryState state;
    state.Mode = info.st_mode;
    state.ModifiedNs = info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec;
    state.ChangedNs = info.st_ctim.tv_sec * 1'000'000'000LL + info.st_ctim.tv_nsec;
    if (S_ISREG(info.st_mode)) {
        std::ifstream in(Path, std::ios::binary);
        state.Bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return state;
}

void Compare(const std::string& Name, const EntryState& Before, const EntryState& After, std::string& Out) {
    if (Before.Mode != After.Mode) Out += Name + ": kind or permissions changed\n";
    if (Before.Bytes != After.Bytes) Out += Name + ": bytes changed\n";
    if (Before.ModifiedNs != After.ModifiedNs) Out += Name + ": modification time changed\n";
    if (Before.ChangedNs != After.ChangedNs) Out += Name + ": change time changed\n";
}

}  // namespace

FolderSnapshot Snapshot(const std::filesystem::path& Folder) {
    FolderSnapshot snapshot;
    snapshot.Folder = StateOf(Folder);
    for (const auto& entry : std::filesystem::directory_iterator(Folder))
        snapshot.Entries[entry.path().filename().string()] = StateOf(entry.path());
    return snapshot;
}

std::string Differences(const FolderSnapshot& Before, const FolderSnapshot& After) {
    std::string out;
    Compare("the folder", Before.Folder, After.Folder, out);
    for (const auto& [name, state] : Before.Entries) {
        const auto found = After.Entries.find(name);
        if (found == After.Entries.end())
            out += name + ": removed\n";
        else
            Compare(name, state, found->second, out);
    }
    for (const auto& [name, state] : After.Entries)
        if (!Before.Entries.contains(name)) out += name + ": created\n";
    return out;
}

}  // namespace norvanta::test
