// What a folder holds, as far as a program could change it: each entry's kind, permissions, bytes (of ordinary
// files), and modification and change times, and the folder's own. Access times are left out: reading sets them.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace norvanta::test {

struct EntryState {
    unsigned Mode = 0;  // kind and permissions
    std::string Bytes;  // ordinary files only
    long long ModifiedNs = 0;
    long long ChangedNs = 0;
};

struct FolderSnapshot {
    EntryState Folder;
    std::map<std::string, EntryState> Entries;  // by name
};

FolderSnapshot Snapshot(const std::filesystem::path& Folder);

// Each difference between two snapshots on a line of its own ("Norvanta.mdb-wal: created"), or an empty text.
std::string Differences(const FolderSnapshot& Before, const FolderSnapshot& After);

}  // namespace norvanta::test
