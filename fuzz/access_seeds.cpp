// norvanta-access-seeds FOLDER [FIXTURES]: writes into FOLDER the Access reader's made-up seed inputs, files that
// start as an Access file and hold nothing after: a header page of each version (Jet 3, Jet 4, ACE) and a header cut
// short; and, where FIXTURES holds placesB_V2000.mdb, that file made into one whose qryPrgmTutte is a union query.
// They are made when the replay test or `make fuzz` runs, beside the genuine files that seed the fuzzer, and never
// kept in the project.
#include "platform/sqlite/file_signatures.h"
#include "support/union_places_file.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

// The first bytes of an Access file of version (0 Jet 3, 1 Jet 4, 2 ACE), zeros up to size bytes.
std::string Header(std::string_view signature, char version, std::size_t size) {
    std::string bytes = std::string(norvanta::sqlite::kAccessSignatureOffset, '\0') + std::string(signature);
    bytes.resize(0x15, '\0');
    bytes[0x14] = version;
    bytes.resize(size, '\0');
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: norvanta-access-seeds FOLDER [FIXTURES]\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    std::string cut = Header(norvanta::sqlite::kJetSignature, 0, 19);
    cut[1] = '\1';
    const std::pair<const char*, std::string> seeds[] = {
        {"jet3-header-pages", Header(norvanta::sqlite::kJetSignature, 0, 4096)},  // two pages of 2 KB
        {"jet4-header-page", Header(norvanta::sqlite::kJetSignature, 1, 4096)},
        {"ace-header-page", Header(norvanta::sqlite::kAceSignature, 2, 8192)},
        {"cut-header", cut},
    };
    for (const auto& [name, bytes] : seeds) {
        std::ofstream out(folder / name, std::ios::binary);
        if (!(out << bytes)) {
            std::cerr << (folder / name).string() << ": cannot write\n";
            return 1;
        }
    }
    const std::filesystem::path places = argc == 3 ? std::filesystem::path(argv[2]) / "placesB_V2000.mdb" : "";
    if (!places.empty() && std::filesystem::exists(places))
        norvanta::support::WriteUnionPlacesFile(places, folder / "union-places",
                                                "SELECT * FROM UnionQuery WHERE col3 = 'Piemonte'",
                                                "SELECT * FROM UnionQuery WHERE col3 = 'Umbria'");
    return 0;
}
