// Reading the places of a genuine Access file (Jet 3, Jet 4 or ACE): the rows of a stored query, columns 1 to 4,
// and where the query has them, columns 5 and 6, the places' latitude and longitude, as the storage layer gives
// them for our own SQLite file.
//
// The file is parsed by a helper process of ours, norvanta-access-reader (libmdb, under memory, CPU and seccomp
// limits), never in this process: a damaged file that crashes or hangs the parser costs only the helper, and the
// caller gets a LoadError. The helper reads the open file it is handed and writes nothing anywhere: no lock file,
// no change to the file or its folder.
#pragma once

#include "data/row_sink.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace norvanta::access {

// Where the helper is: in <prefix>/libexec/norvanta when the running program is installed in <prefix>/bin, or
// beside it (the build tree), the installed place first. Where the running program's own folder cannot be known
// (no /proc), only the libexec folder the program was built for, if the helper is there. Never a name relative to
// the current folder, which is the data's: a file there named like the helper would run outside the sandbox.
// Empty when no place is known.
std::filesystem::path DefaultHelperPath();

// The same for a program whose folder is programFolder, or unknown.
std::filesystem::path HelperPath(const std::optional<std::filesystem::path>& programFolder);

// A reply kept for a file that turns out to be no valid reply once read, some of its rows already handed over: it is
// forgotten, so that reading the file again, into a sink that has taken nothing yet, runs the helper.
class KeptReplyRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Hands sink the rows of the stored query Query of the Access file open (read-only) on Fd, in the query's order,
// every one. fileName names the file in messages and, made absolute, its kept reply. The helper is killed at the
// deadline, by default the one helper_limits.h gives a file of its size. Given a keptFolder, the helper's reply is
// kept there, and a reply kept for the same bytes, query and helper is read in place of running it (kept_reply.h);
// throws KeptReplyRefused when that reply is no valid one. What the sink throws comes out. Throws data::LoadError,
// whose message names the file and the cause, when the query does not exist or is outside the subset the helper runs,
// when the file is not an Access file or is damaged, when its rows break the rules of a source of its size, and when
// the helper is not known (helper empty), cannot start, crashes, passes the deadline, or answers anything but a
// well-formed reply within bounds.
void ReadPlaceRows(int fd, const std::string& fileName, const std::string& query, data::RowSink& sink,
                   const std::filesystem::path& helper = DefaultHelperPath(),
                   std::optional<std::chrono::milliseconds> deadline = std::nullopt,
                   const std::filesystem::path& keptFolder = {});

}  // namespace norvanta::access
