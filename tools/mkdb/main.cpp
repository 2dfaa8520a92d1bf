// norvanta-mkdb: makes Norvanta.mdb from a places CSV file.
#include "tools/mkdb/places_csv.h"
#include "tools/mkdb/places_db_writer.h"

#include <iostream>
#include <string_view>
#include <vector>

namespace {

constexpr int kOk = 0;
constexpr int kDataError = 1;
constexpr int kUsageError = 2;

constexpr std::string_view kUsage = "uso: norvanta-mkdb [--force] LUOGHI.csv Norvanta.mdb\n";
constexpr std::string_view kHelp =
    "Crea il database dei luoghi (Norvanta.mdb) da un file CSV.\n"
    "\n"
    "Il file CSV è in UTF-8 e ha quattro colonne: zona, regione, provincia, città; un luogo per riga, al\n"
    "massimo 9000. Una prima riga zona,regione,provincia,citta è un'intestazione e viene saltata. I campi\n"
    "che contengono virgole o virgolette vanno tra virgolette (\"Sant'Elmo, alta\").\n"
    "\n"
    "  --force   sostituisce Norvanta.mdb se esiste già (senza, il file esistente resta com'è)\n"
    "  --help    mostra questo aiuto\n"
    "\n"
    "Uscita: 0 fatto, 1 errore nei dati o nei file, 2 uso sbagliato.\n";

int Usage(std::string_view fault) {
    std::cerr << "norvanta-mkdb: " << fault << "\n" << kUsage;
    return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
    bool force = false;
    std::vector<std::string_view> files;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage << "\n" << kHelp;
            return kOk;
        }
        if (arg == "--force")
            force = true;
        else if (arg.starts_with("-") && arg != "-")
            return Usage("opzione sconosciuta " + std::string(arg) + ".");
        else
            files.push_back(arg);
    }
    if (files.size() != 2) return Usage("servono due file, il CSV da leggere e il database da scrivere.");

    try {
        mkdb::WritePlacesDb(mkdb::ReadPlacesCsv(files[0]), files[1], force);
    } catch (const mkdb::CsvError& e) {
        std::cerr << "norvanta-mkdb: " << e.what() << "\n";
        return kDataError;
    } catch (const mkdb::WriteError& e) {
        std::cerr << "norvanta-mkdb: " << e.what() << "\n";
        return kDataError;
    }
    return kOk;
}
