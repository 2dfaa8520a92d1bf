#include "platform/place_file/place_file.h"

#include "data/load_error.h"
#include "data/places_builder.h"
#include "data/places_builder_thread.h"
#include "platform/sqlite/file_signatures.h"
#include "platform/storage/sqlite_places.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

namespace norvanta::place_file {

namespace fs = std::filesystem;

namespace {

enum class Format { Sqlite, Access, Other };

// Told by the file's first bytes, never by its name.
Format FormatOf(std::string_view head) {
    if (sqlite::IsSqliteHead(head)) return Format::Sqlite;
    if (sqlite::IsAccessHead(head)) return Format::Access;
    return Format::Other;
}

// The file opened for reading, closed with the object.
class OpenFile {
public:
    explicit OpenFile(const std::string& file) : mFd(open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY)) {
        if (mFd < 0)
            throw data::LoadError(file, data::Message(NORVANTA_TEXT("storage",
                                                                    "il file non si può aprire (%1); "
                                                                    "controlla di poterlo leggere"),
                                                      std::strerror(errno)));
    }
    ~OpenFile() { close(mFd); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int Fd() const { return mFd; }
    // Enough bytes to tell the formats, and whether the file is text.
    std::string Head() const {
        std::array<char, 512> head{};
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
        throw data::LoadError(file, data::Message(NORVANTA_TEXT("storage",
                                                                "il file non esiste nella cartella %1; "
                                                                "controlla il nome e la cartella"),
                                                  folder.string()));
    }
    if (fs::is_directory(status))
        throw data::LoadError(file, NORVANTA_TEXT("storage",
                                                  "è una cartella, non un file; indica il database che "
                                                  "contiene"));
    if (!fs::is_regular_file(status))
        throw data::LoadError(file, NORVANTA_TEXT("storage", "non è un file ordinario; indica il file del database"));
    if (fs::file_size(file, error) == 0 && !error)
        throw data::LoadError(file, NORVANTA_TEXT("storage", "il file è vuoto; rifai il database con norvanta-mkdb"));
}

// path as one word of a shell's command line: as it is when it holds nothing a shell reads apart, else quoted.
std::string ShellWord(const fs::path& path) {
    const std::string text = path.string();
    if (!text.empty() && text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
                                                "._-/+,:@%") == std::string::npos)
        return text;
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// How the places of file, a CSV file, become a database the program opens: a command to copy. The database goes
// beside it, under its name.
data::Message MadeIntoDatabase(const fs::path& csv) {
    fs::path database = fs::path(csv).replace_extension(".mdb");
    if (database == csv) database = csv.parent_path() / (csv.stem().string() + "-luoghi.mdb");
    return data::Message(NORVANTA_TEXT("storage", "norvanta-mkdb %1 %2, poi apri %2"), ShellWord(csv),
                         ShellWord(database));
}

// Whether head reads as text: no control character but those that end lines and tabs.
bool IsText(std::string_view head) {
    return std::none_of(head.begin(), head.end(),
                        [](unsigned char c) { return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F; });
}

// Why file, whose first bytes are head, is neither of the formats, and what to do with it: a spreadsheet's own
// file is saved as CSV, a text file, perhaps a CSV file, is made into a database.
data::Message NotADatabase(const std::string& file, std::string_view head) {
    if (const std::optional<data::MarkedText> format = sqlite::ForeignFormatOf(head))
        return data::Message(NORVANTA_TEXT("storage",
                                           "è %1, non un database: salvalo come CSV UTF-8 dal foglio di "
                                           "calcolo e fanne un database con %2"),
                             *format, MadeIntoDatabase(fs::path(file).replace_extension(".csv")));
    if (IsText(head))
        return data::Message(NORVANTA_TEXT("storage",
                                           "è un file di testo, non un database: se è un CSV di luoghi, "
                                           "fanne un database con %1"),
                             MadeIntoDatabase(file));
    return NORVANTA_TEXT("storage",
                         "non è né un database di Norvanta né un database Access; indica un database fatto con "
                         "norvanta-mkdb o un file Access");
}

}  // namespace

void ReadPlaceRows(const std::string& file, std::string_view query, data::RowSink& sink,
                   const std::filesystem::path& accessReader, const std::filesystem::path& keptFolder) {
    CheckIsOrdinaryFile(file);
    const OpenFile opened(file);
    const std::string head = opened.Head();
    switch (FormatOf(head)) {
    case Format::Sqlite: return storage::ReadSqlitePlaceRows(file, query, sink);
    case Format::Access:
        return access::ReadPlaceRows(opened.Fd(), file, std::string(query), sink, accessReader, std::nullopt,
                                     keptFolder);
    case Format::Other: break;
    }
    throw data::LoadError(file, NotADatabase(file, head));
}

data::Places ReadPlaces(const std::string& file, std::string_view query, const std::filesystem::path& accessReader,
                        const std::filesystem::path& keptFolder) {
    const auto read = [&](auto&& builder) {
        ReadPlaceRows(file, query, builder, accessReader, keptFolder);
        return std::move(builder).Build();
    };
    const auto readOnce = [&] {
        std::error_code error;
        const std::uintmax_t size = fs::file_size(file, error);
        if (!error && size < kBuiltWhileReadFrom) return read(data::PlacesBuilder());
        std::optional<data::PlacesBuilderThread> beside;
        try {
            beside.emplace(error ? 0 : size);
        } catch (const std::system_error& failure) {
            // A thread the system has no room to start (under a bound on memory): the places are built here.
            if (failure.code() != std::errc::resource_unavailable_try_again) throw;
            return read(data::PlacesBuilder());
        }
        return read(*beside);
    };
    try {
        return readOnce();
    } catch (const access::KeptReplyRefused&) {
        return readOnce();  // the kept reply is gone: the helper reads the file
    }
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

}  // namespace norvanta::place_file
