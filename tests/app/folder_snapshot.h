// What a folder holds, as far as a program could change it: each entry's kind, permissions, bytes (of ordinary
// files), and modification and change times, and the folder's own. Access times are left out: reading sets them.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace norvanta::test {

struct EntryState {
    unsigned mode = 0;  // kind and permissions
    std::string bytes;  // ordinary files only
    long long modifiedNs = 0;
    long long changedNs = 0;
};

struct FolderSnapshot {
    EntryState folder;
    std::map<std::string, EntryState> entries;  // by name
};

FolderSnapshot Snapshot(const std::filesystem::path& folder);

// Each difference between two snapshots on a line of its own ("Norvanta.mdb-wal: created"), or an empty text.
std::string Differences(const FolderSnapshot& before, const FolderSnapshot& after);

}  // namespace norvanta::test
