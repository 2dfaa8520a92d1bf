#include "platform/storage/place_file.h"

#include "data/load_error.h"
#include "data/places_builder.h"
#include "data/places_builder_thread.h"
#include "platform/storage/file_signatures.h"
#include "platform/storage/sqlite_places.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace norvanta::storage {

namespace fs = std::filesystem;

namespace {

enum class Format { Sqlite, Access, Other };

// Told by the file's first bytes, never by its name.
Format FormatOf(std::string_view head) {
    if (IsSqliteHead(head)) return Format::Sqlite;
    if (IsAccessHead(head)) return Format::Access;
    return Format::Other;
}

// The file opened for reading, closed with the object.
class OpenFile {
public:
    explicit OpenFile(const std::string& file) : mFd(open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY)) {
        if (mFd < 0)
            throw data::LoadError(file, std::string("il file non si può aprire (") + std::strerror(errno) + ")");
    }
    ~OpenFile() { close(mFd); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int Fd() const { return mFd; }
    std::string Head() const {
        std::array<char, 20> head{};
        const ssize_t got = pread(mFd, head.data(), head.size(), 0);
        return std::string(head.data(), got > 0 ? static_cast<std::size_t>(got) : 0);
    }

private:
    int mFd;
};

// Below this size (some 20,000 places in our format) the model is built on the reading thread. At 9,000 places the
// copies of the rows into a second thread's batches and their hand-overs cost more than building beside SQLite saves,
// and one thread fewer competes with the window's for the processor at the start: 157.4 million instructions from the
// launch to the painted window instead of 161.2, and the load alone stays at 0.6 times its floor (BM_LoadVsFloor).
constexpr std::uintmax_t kBuiltWhileReadFrom = 1 << 20;

// What is wrong with file as a file, before its bytes are read: SQLite would say only "unable to open database
// file". Anything but an ordinary file is refused before it is opened (opening a pipe waits for a writer).
void CheckIsOrdinaryFile(const std::string& file) {
    std::error_code error;
    const auto status = fs::status(file, error);
    if (!fs::exists(status)) {
        const fs::path folder = fs::absolute(file, error).parent_path();
        throw data::LoadError(file, "il file non esiste nella cartella " + folder.string());
    }
    if (fs::is_directory(status)) throw data::LoadError(file, "è una cartella, non un file");
    if (!fs::is_regular_file(status)) throw data::LoadError(file, "non è un file ordinario");
    if (fs::file_size(file, error) == 0 && !error) throw data::LoadError(file, "il file è vuoto");
}

}  // namespace

void ReadPlaceRows(const std::string& file, std::string_view query, data::RowSink& sink,
                   const std::filesystem::path& accessReader, const std::filesystem::path& keptFolder) {
    CheckIsOrdinaryFile(file);
    const OpenFile opened(file);
    switch (FormatOf(opened.Head())) {
    case Format::Sqlite: return ReadSqlitePlaceRows(file, query, sink);
    case Format::Access:
        return access::ReadPlaceRows(opened.Fd(), file, std::string(query), sink, accessReader, std::nullopt,
                                     keptFolder);
    case Format::Other: break;
    }
    throw data::LoadError(file, "non è né un database di Norvanta né un database Access");
}

data::Places ReadPlaces(const std::string& file, std::string_view query, const std::filesystem::path& accessReader,
                        const std::filesystem::path& keptFolder) {
    const auto read = [&](auto&& builder) {
        ReadPlaceRows(file, query, builder, accessReader, keptFolder);
        return std::move(builder).Build();
    };
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    if (!error && size < kBuiltWhileReadFrom) return read(data::PlacesBuilder());
    return read(data::PlacesBuilderThread(error ? 0 : size));
}

// Only an ordinary file is looked at: reading the head of a pipe would take it from whoever reads the pipe next.
bool IsPlacesDatabase(const std::string& file) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return false;
    try {
        return FormatOf(OpenFile(file).Head()) != Format::Other;
    } catch (const data::LoadError&) {
        return false;
    }
}

}  // namespace norvanta::storage
