/*
 * Makes, once per run and on first use, the country folders the benchmarks load: each is a fresh
 * temporary folder in which norvanta-mkdb turns a CSV, written there and then removed, into
 * Norvanta.mdb. Each maker keeps what it made in a static map keyed by its arguments, so a second
 * call returns the same path. The references it returns stay valid, as map entries and the folders
 * owned through unique_ptr never move.
 */
#include "bench/countries.h"

#include "bench/generated_places.h"
#include "support/child_process.h"
#include "support/grown_places_file.h"
#include "support/temp_folder.h"

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

namespace norvanta::bench {

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The demo country's CSV lines (its header left out) topped up to count places with its first lines again. The
// demo file quotes nothing, so a line is a place.
std::string ToppedUpDemo(int count) {
    const std::string demo = ReadAll(NORVANTA_SAMPLE_CSV);
    std::vector<std::string> lines;
    // Starting past the first newline leaves the header out; a last line with no newline is still
    // taken.
    for (std::size_t start = demo.find('\n') + 1, end; start < demo.size(); start = end + 1) {
        end = demo.find('\n', start);
        if (end == std::string::npos) end = demo.size();
        lines.push_back(demo.substr(start, end - start));
    }
    std::string csv;
    for (int place = 0; place < count; ++place) csv += lines[static_cast<std::size_t>(place) % lines.size()] + '\n';
    return csv;
}

// A new empty folder, removed when the run ends.
const fs::path& NewFolder() {
    // Each TempFolder is held through unique_ptr, so its Path() stays put when the vector grows,
    // and every folder lives as long as the program.
    static std::vector<std::unique_ptr<support::TempFolder>> folders;
    return folders.emplace_back(std::make_unique<support::TempFolder>())->Path();
}

}  // namespace

const fs::path& DemoFolder() {
    static const fs::path folder = NORVANTA_BUILD_DIR;
    return folder;
}

const fs::path& FullDemoFolder() {
    static const fs::path folder = MakeCountryFolder(ToppedUpDemo(9000), true);
    return folder;
}

const fs::path& GeneratedFolder(int count, uint32_t seed) {
    static std::map<std::pair<int, uint32_t>, fs::path> made;
    const auto key = std::make_pair(count, seed);
    if (!made.contains(key)) {
        std::string csv;
        for (const PlaceNames& place : GeneratedPlaces(seed, count))
            csv += place[0] + ',' + place[1] + ',' + place[2] + ',' + place[3] + '\n';
        made[key] = MakeCountryFolder(csv, false);
    }
    return made[key];
}

const fs::path& CountryFolder(int places) {
    static std::map<int, fs::path> folders;
    const fs::path& folder =
        folders.try_emplace(places, fs::path(NORVANTA_BUILD_DIR) / "countries" / std::to_string(places)).first->second;
    // Checked on every call, as the folder is made by the build, not here.
    if (!fs::exists(folder / "Norvanta.mdb"))
        throw std::runtime_error(folder.string() + " holds no Norvanta.mdb: make it with cmake --build " +
                                 NORVANTA_BUILD_DIR + " --target norvanta_countries");
    return folder;
}

const fs::path& AccessFolder(int places) {
    static std::map<int, fs::path> made;
    if (!made.contains(places)) {
        const fs::path source = fs::path(NORVANTA_ACCESS_FIXTURES) / "placesB_V2000.mdb";
        // Checked before a folder is made, so a missing test file leaves none behind.
        if (!fs::exists(source))
            throw std::runtime_error("the Access test file " + source.string() +
                                     " is not there (another folder of them: cmake -DNORVANTA_ACCESS_FIXTURES=DIR)");
        const fs::path& folder = NewFolder();
        support::WriteGrownPlacesFile(source, folder / "Norvanta.mdb", places);
        made[places] = folder;
    }
    return made[places];
}

const fs::path& AccessTwinFolder(int places) {
    static std::map<int, fs::path> made;
    if (!made.contains(places)) {
        // The Access file is made first, or reused, then converted as a person would convert it.
        const fs::path& access = AccessFolder(places);
        const fs::path& folder = NewFolder();
        RunMkdb({(access / "Norvanta.mdb").string(), (folder / "Norvanta.mdb").string()});
        made[places] = folder;
    }
    return made[places];
}

void RunMkdb(const std::vector<std::string>& arguments) {
    const support::Ended ended = support::Run(
        {.program = NORVANTA_MKDB, .arguments = arguments, .standardError = support::StandardError::IntoOutput});
    if (ended.exitStatus != 0) throw std::runtime_error("norvanta-mkdb failed: " + ended.output);
}

fs::path MakeCountryFolder(const std::string& csv, bool withMap, bool withCoordinates) {
    const fs::path& folder = NewFolder();
    std::ofstream(folder / "places.csv", std::ios::binary)
        << (withCoordinates ? "zona,regione,provincia,citta,latitudine,longitudine\n"
                            : "zona,regione,provincia,citta\n")
        << csv;
    RunMkdb({(folder / "places.csv").string(), (folder / "Norvanta.mdb").string()});
    // Only Norvanta.mdb, and the map when asked for, is left in the folder.
    fs::remove(folder / "places.csv");
    if (withMap) fs::copy_file(DemoFolder() / "Norvanta.svg", folder / "Norvanta.svg");
    return folder;
}

}  // namespace norvanta::bench
