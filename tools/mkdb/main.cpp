// norvanta-mkdb: makes Norvanta.mdb from a places CSV file or from another database (a genuine Access file, say),
// and prints the places of any Norvanta.mdb as that CSV. It speaks the language the desktop asks for
// (platform/language/desktop_language.h).
#include "data/load_error.h"
#include "data/message.h"
#include "data/places.h"
#include "data/places_builder.h"
#include "data/row_sink.h"
#include "data/text.h"
#include "platform/language/translations.h"
#include "platform/place_file/place_file.h"
#include "tools/mkdb/kept_rows.h"
#include "tools/mkdb/map_check.h"
#include "tools/mkdb/map_shapes.h"
#include "tools/mkdb/places_csv.h"
#include "tools/mkdb/places_csv_writer.h"
#include "tools/mkdb/places_db_writer.h"
#include "tools/mkdb/progress.h"
#include "tools/mkdb/write_error.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The exit codes main returns, matching the last line of the help text.
constexpr int kOk = 0;
constexpr int kDataError = 1;
constexpr int kUsageError = 2;

using norvanta::data::Message;
using norvanta::language::Translations;

// Printed after every usage error and at the head of --help.
constexpr norvanta::data::MarkedText kUsage =
    NORVANTA_TEXT("mkdb",
                  "uso: norvanta-mkdb [--force] [--query NOME | --encoding CODIFICA] LUOGHI Norvanta.mdb\n"
                  "     norvanta-mkdb --dump [--query NOME] Norvanta.mdb\n"
                  "     norvanta-mkdb --check-map [--query NOME] Norvanta.mdb MAPPA\n");
constexpr norvanta::data::MarkedText kHelp = NORVANTA_TEXT(
    "mkdb",
    "Crea il database dei luoghi (Norvanta.mdb) da LUOGHI: un file CSV, o un database che il programma legge,\n"
    "come un file Access (.mdb, .accdb) con la query qryPrgmTutte. Con --dump, scrive invece i luoghi di un\n"
    "Norvanta.mdb, di Norvanta o di Access, come CSV sull'uscita standard.\n"
    "\n"
    "Il file CSV è in UTF-8 e ha quattro colonne: zona, regione, provincia, città; un luogo per riga, quanti\n"
    "se ne vuole. La prima riga è l'intestazione zona,regione,provincia,citta (o zone,region,province,city,\n"
    "in maiuscole o minuscole); i campi sono separati da virgole, o da punti e virgola se lo sono quelli\n"
    "dell'intestazione. I campi che contengono il separatore o virgolette vanno tra virgolette\n"
    "(\"Sant'Elmo, alta\"). Che LUOGHI sia un CSV o un database lo dice il suo contenuto, non il suo nome.\n"
    "\n"
    "  --force              sostituisce Norvanta.mdb se esiste già (senza, il file esistente resta com'è)\n"
    "  --query NOME         legge la query NOME del database invece di qryPrgmTutte (le colonne da 1 a 4\n"
    "                       sono zona, regione, provincia, città)\n"
    "  --encoding CODIFICA  la codifica del file CSV: utf-8 (senza l'opzione) o windows-1252, quella in cui\n"
    "                       Excel e il Blocco note salvano su Windows\n"
    "  --dump               scrive i luoghi come CSV: nell'ordine della query, un valore NULL come campo vuoto\n"
    "  --check-map          dice quali forme della MAPPA (un file di confini o un disegno SVG) non sono luoghi\n"
    "                       del database e quali zone, regioni e province non hanno una forma\n"
    "  --help               mostra questo aiuto\n"
    "\n"
    "I testi sono in italiano o in inglese, come chiede il desktop (LC_ALL, LC_MESSAGES, LANG, LANGUAGE).\n"
    "\n"
    "Uscita: 0 fatto, 1 errore nei dati o nei file, 2 uso sbagliato.\n");

// Thrown by option parsing and by Convert's checks. main catches it, prints the message and the
// usage, and exits with kUsageError.
struct UsageError {
    Message what;
};

struct Options {
    bool force = false;
    bool dump = false;
    bool checkMap = false;
    std::optional<std::string> query;
    std::optional<norvanta::mkdb::CsvEncoding> encoding;
    std::vector<std::string> files;
};

// The encoding --encoding names, in any case of letters.
norvanta::mkdb::CsvEncoding EncodingNamed(std::string name) {
    // Casts to unsigned char before tolower, since passing a negative char is undefined. "UTF-8"
    // and "CP1252" are therefore accepted as well.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name == "utf-8" || name == "utf8") return norvanta::mkdb::CsvEncoding::Utf8;
    if (name == "windows-1252" || name == "cp1252") return norvanta::mkdb::CsvEncoding::Windows1252;
    throw UsageError{Message(NORVANTA_TEXT("mkdb", "--encoding conosce utf-8 e windows-1252, non %1."), name)};
}

// Skips argv[0]. An option's value is taken by advancing i past it. A lone "-" is not an option
// and becomes a file name. The combinations are checked only after every argument is read, so the
// position of an option does not matter.
Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--force") {
            options.force = true;
        } else if (arg == "--dump") {
            options.dump = true;
        } else if (arg == "--check-map") {
            options.checkMap = true;
        } else if (arg == "--query") {
            // When ++i reaches argc, no value follows --query.
            if (++i == argc)
                throw UsageError{NORVANTA_TEXT("mkdb", "--query vuole il nome di una query (--query NOME).")};
            options.query = argv[i];
        } else if (arg == "--encoding") {
            if (++i == argc)
                throw UsageError{NORVANTA_TEXT("mkdb",
                                               "--encoding vuole il nome di una codifica, utf-8 o "
                                               "windows-1252.")};
            options.encoding = EncodingNamed(argv[i]);
        } else if (arg.starts_with("-") && arg != "-") {
            throw UsageError{Message(
                NORVANTA_TEXT("mkdb", "opzione sconosciuta %1 (norvanta-mkdb --help elenca le opzioni)."), arg)};
        } else {
            options.files.emplace_back(arg);
        }
    }
    // --check-map is validated on its own and returns early, so the --dump checks below never
    // apply to it.
    if (options.checkMap) {
        if (options.dump || options.force)
            throw UsageError{NORVANTA_TEXT("mkdb", "--check-map non scrive file: non vale con --dump né --force.")};
        if (options.files.size() != 2)
            throw UsageError{NORVANTA_TEXT("mkdb", "--check-map vuole due file, il database e la mappa.")};
        return options;
    }
    // These checks run in this order, so --dump with --force is reported before a wrong file
    // count.
    if (options.dump && options.force)
        throw UsageError{NORVANTA_TEXT("mkdb", "--force non vale con --dump, che non scrive file: toglilo.")};
    if (options.dump && options.encoding)
        throw UsageError{NORVANTA_TEXT("mkdb", "--encoding non vale con --dump, che legge un database: toglilo.")};
    if (options.dump && options.files.size() != 1)
        throw UsageError{NORVANTA_TEXT("mkdb", "--dump vuole un file, il database da leggere.")};
    if (!options.dump && options.files.size() != 2)
        throw UsageError{NORVANTA_TEXT("mkdb", "servono due file, i luoghi da leggere e il database da scrivere.")};
    return options;
}

// Hands the rows a reader gives on to where they go, counting them on the progress line.
class CountedRows final : public norvanta::data::RowSink {
public:
    // A decorator between a reader and its destination that counts rows for the progress line.
    CountedRows(norvanta::data::RowSink& next, norvanta::mkdb::Progress& progress) : mNext(next), mProgress(progress) {}
    void Add(const norvanta::data::PlaceValues& values) override {
        // Progress is updated only after the next sink accepted the row. A row that throws is not
        // counted, and the first row counted reports 1.
        mNext.Add(values);
        mProgress.Update(++mCount);
    }

private:
    norvanta::data::RowSink& mNext;
    norvanta::mkdb::Progress& mProgress;
    std::uint64_t mCount = 0;
};

// Hands sink the rows of a database as the program reads them. Memory that runs out while the rows are taken is a
// failure of the file, as in the program.
void ReadDatabase(const std::string& file, const std::string& query, norvanta::data::RowSink& sink,
                  norvanta::mkdb::Progress& progress) {
    // The count starts from zero for each read.
    CountedRows counted(sink, progress);
    try {
        norvanta::place_file::ReadPlaceRows(file, query, counted);
    } catch (const std::bad_alloc&) {
        // Turns running out of memory into a LoadFailure for the file, carrying the original
        // exception.
        throw norvanta::data::LoadFailure(file, std::current_exception());
    }
}

// The places of a database, read whole before the first is written, so that a slow reader of standard output
// cannot hold the database open past its deadline.
void Dump(const std::string& file, const std::string& query, const norvanta::data::Wording& words) {
    constexpr norvanta::data::MarkedText kStandardOutput = NORVANTA_TEXT("mkdb", "uscita standard");
    // With standard output closed, the first file opened would take its number, and the places would go into it.
    if (fcntl(STDOUT_FILENO, F_GETFD) < 0)
        throw norvanta::mkdb::WriteError(
            Message(NORVANTA_TEXT("mkdb", "%1: è chiusa, e i luoghi non hanno dove andare."), kStandardOutput));
    norvanta::mkdb::Progress progress(words);
    norvanta::data::PlacesBuilder builder;
    ReadDatabase(file, query, builder, progress);
    // An immediately called lambda keeps places const while still turning bad_alloc during Build
    // into a LoadFailure. builder is moved from and not used again.
    const norvanta::data::Places places = [&] {
        try {
            return std::move(builder).Build();
        } catch (const std::bad_alloc&) {
            throw norvanta::data::LoadFailure(file, std::current_exception());
        }
    }();
    // The CSV is written only after the database read is finished.
    norvanta::mkdb::WritePlacesCsv(places, std::cout, kStandardOutput, &progress);
}

// A CSV file or a database into a new Norvanta.mdb: a CSV file place by place as it is read, a database once read.
void Convert(const Options& options, const std::string& query, const norvanta::data::Wording& words) {
    const std::string& input = options.files[0];
    const std::string& output = options.files[1];
    std::error_code error;
    // The error_code overload does not throw. When output does not exist yet, it returns false and
    // the check passes.
    if (std::filesystem::equivalent(input, output, error))
        throw UsageError{Message(NORVANTA_TEXT("mkdb",
                                               "%1 e %2 sono lo stesso file: il database non può prendere il "
                                               "posto dei luoghi da cui è fatto; dagli un altro nome."),
                                 input, output)};
    // Decided by the input's content, not its name, as the help text says.
    const bool database = norvanta::place_file::IsPlacesDatabase(input);
    // A database under the name of a text file is a mistake: the two files the wrong way round, or --dump forgotten.
    const std::string extension = norvanta::data::ToLower(std::filesystem::path(output).extension().string());
    if (extension == ".csv" || extension == ".txt")
        throw UsageError{Message(NORVANTA_TEXT("mkdb",
                                               "%1: un database non si scrive in un file %2; per scrivere come "
                                               "CSV i luoghi di un database: norvanta-mkdb --dump %3 > %1."),
                                 output, extension, database ? input : std::string("Norvanta.mdb"))};
    if (!database && options.query)
        throw UsageError{Message(NORVANTA_TEXT("mkdb",
                                               "%1 è un file CSV, che non ha query: --query vale per un "
                                               "database; toglilo."),
                                 input)};
    if (database && options.encoding)
        throw UsageError{Message(NORVANTA_TEXT("mkdb",
                                               "%1 è un database, non un file CSV: --encoding vale per un "
                                               "file CSV; toglilo."),
                                 input)};

    norvanta::mkdb::Progress progress(words);
    // Created only after every usage check has passed. force decides whether an existing output
    // may be replaced.
    norvanta::mkdb::PlacesDbWriter writer(output, options.force);
    for (const std::string& leftover : writer.LeftoversRemoved())
        std::cerr << "norvanta-mkdb: "
                  << words(Message(NORVANTA_TEXT("mkdb", "tolto %1, lasciato da una scrittura interrotta."), leftover))
                  << "\n";
    if (database) {
        // As the file holds the rows, NULL as NULL; written once read, outside the read's deadline.
        norvanta::mkdb::KeptRows rows;
        // The whole database is read into rows first, and only then written.
        ReadDatabase(input, query, rows, progress);
        // A new CountedRows, so the progress count starts again from 1 for the writing.
        CountedRows counted(writer, progress);
        rows.HandTo(counted);
    } else {
        // A CSV file is streamed straight into the writer, with no copy held in memory. Without
        // --encoding it is read as UTF-8.
        norvanta::mkdb::ReadPlacesCsv(input, writer, &progress,
                                      options.encoding.value_or(norvanta::mkdb::CsvEncoding::Utf8));
    }
    // Called only after every row has been added. An exception before this point skips it.
    writer.Finish();
}

// The map's shapes against the places, as the window matches them, on standard output.
void CheckMap(const std::string& file, const std::string& query, const std::string& map,
              const norvanta::data::Wording& words) {
    // The database is read whole before the map is compared with it.
    const norvanta::data::Places places = norvanta::place_file::ReadPlaces(file, query);
    norvanta::mkdb::WriteMapCheck(places, norvanta::mkdb::MapShapesOf(map), map, words, std::cout);
}

int Run(const Options& options, const norvanta::data::Wording& words) {
    // Uses the default query unless --query named another.
    const std::string query = options.query.value_or(std::string(norvanta::place_file::kPlacesQuery));
    if (options.checkMap)
        CheckMap(options.files[0], query, options.files[1], words);
    else if (options.dump)
        Dump(options.files[0], query, words);
    else
        Convert(options, query, words);
    return kOk;
}

}  // namespace

// Looks for --help or -h before parsing, so either one anywhere on the line prints the help and
// exits 0, even beside invalid options.
int main(int argc, char** argv) {
    const Translations translations = Translations::OfDesktop();
    // Captures translations by reference. translations lives until main returns, so it outlives
    // every use of words.
    const norvanta::data::Wording words = [&translations](const Message& message) {
        return translations.Words(message);
    };
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h") {
            std::cout << words(kUsage) << "\n" << words(kHelp);
            return kOk;
        }
    }
    // Maps failures to exit codes: usage errors to 2, and data or file errors and running out of
    // memory to 1.
    try {
        return Run(ParseOptions(argc, argv), words);
    } catch (const UsageError& wrong) {
        std::cerr << "norvanta-mkdb: " << words(wrong.what) << "\n" << words(kUsage);
        return kUsageError;
    } catch (const norvanta::data::MessageError& e) {
        // A CSV file that cannot be used, a database that cannot be read or written.
        std::cerr << "norvanta-mkdb: " << words(e.Said()) << "\n";
        return kDataError;
    } catch (const std::bad_alloc&) {
        std::cerr << "norvanta-mkdb: "
                  << words(NORVANTA_TEXT("mkdb",
                                         "la memoria non basta per finire il lavoro; chiudi altri programmi e "
                                         "riprova."))
                  << "\n";
        return kDataError;
    }
}
