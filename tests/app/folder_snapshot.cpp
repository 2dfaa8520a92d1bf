/*
 * Records a folder and each entry directly in it (the iterator does not descend into subfolders),
 * then reports how two such records differ. For each path, lstat gives the mode and the
 * modification and change times, and ordinary files also give their bytes. Differences checks the
 * folder itself first, then the entries present before, and last the names that appear only
 * afterwards.
 */
#include "tests/app/folder_snapshot.h"

#include <sys/stat.h>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace norvanta::test {

namespace {

EntryState StateOf(const std::filesystem::path& path) {
    struct stat info {};
    // lstat describes a link itself rather than its target, so a link swapped in for a file shows
    // as a changed kind.
    if (lstat(path.c_str(), &info) != 0) throw std::runtime_error("cannot stat " + path.string());
    EntryState state;
    state.mode = info.st_mode;
    // Whole nanoseconds: 2 s and 5 ns give 2000000005.
    state.modifiedNs = info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec;
    state.changedNs = info.st_ctim.tv_sec * 1'000'000'000LL + info.st_ctim.tv_nsec;
    // Only ordinary files are read, because opening a FIFO would wait for a writer.
    if (S_ISREG(info.st_mode)) {
        std::ifstream in(path, std::ios::binary);
        state.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return state;
}

void Compare(const std::string& name, const EntryState& before, const EntryState& after, std::string& out) {
    if (before.mode != after.mode) out += name + ": kind or permissions changed\n";
    if (before.bytes != after.bytes) out += name + ": bytes changed\n";
    if (before.modifiedNs != after.modifiedNs) out += name + ": modification time changed\n";
    if (before.changedNs != after.changedNs) out += name + ": change time changed\n";
}

}  // namespace

FolderSnapshot Snapshot(const std::filesystem::path& folder) {
    FolderSnapshot snapshot;
    snapshot.folder = StateOf(folder);
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        snapshot.entries[entry.path().filename().string()] = StateOf(entry.path());
    return snapshot;
}

std::string Differences(const FolderSnapshot& before, const FolderSnapshot& after) {
    std::string out;
    Compare("the folder", before.folder, after.folder, out);
    for (const auto& [name, state] : before.entries) {
        const auto found = after.entries.find(name);
        if (found == after.entries.end())
            out += name + ": removed\n";
        else
            Compare(name, state, found->second, out);
    }
    // Removed names were reported in the first loop, so only new names remain here.
    for (const auto& [name, state] : after.entries)
        if (!before.entries.contains(name)) out += name + ": created\n";
    return out;
}

}  // namespace norvanta::test
