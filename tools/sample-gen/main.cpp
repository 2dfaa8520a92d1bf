// norvanta-sample-gen [--places N] CSV [SVG]: writes the demo country's places and its map; with --places, a
// country of N places in the same style (the map stays the demo's). The output depends on nothing but N and the
// fixed seeds below, so every run writes the same bytes.
#include "demo_map.h"
#include "map_svg.h"
#include "places.h"
#include "places_csv.h"
#include "split_mix.h"

#include <charconv>
#include <cstdint>
#include <exception>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kMapWidth = 500;
constexpr int kMapHeight = 454;
constexpr uint64_t kPlacesSeed = 0x4E6F7276616E7461ULL;  // "Norvanta"
constexpr uint64_t kMapSeed = 7;                         // picked among a few for the look of the coast

void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path);
}

struct Options {
    int places = norvanta::samplegen::kDemoPlaceCount;
    std::vector<std::string> files;  // the CSV, then the map if asked for
};

// Nothing for arguments that are not "[--places N] CSV [SVG]" with N a whole number above 0.
std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--places" && i + 1 < argc) {
            const std::string_view count = argv[++i];
            const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), options.places);
            if (error != std::errc() || end != count.data() + count.size() || options.places <= 0) return std::nullopt;
        } else if (arg.starts_with("-")) {
            return std::nullopt;
        } else {
            options.files.emplace_back(arg);
        }
    }
    if (options.files.empty() || options.files.size() > 2) return std::nullopt;
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        std::cerr << "usage: norvanta-sample-gen [--places N] OUTPUT.csv [OUTPUT.svg]\n";
        return 2;
    }
    try {
        norvanta::samplegen::SplitMix64 placesRandom(kPlacesSeed);
        WriteFile(options->files[0],
                  norvanta::samplegen::PlacesCsv(norvanta::samplegen::BuildPlaces(placesRandom, options->places)));
        if (options->files.size() == 2) {
            norvanta::samplegen::SplitMix64 mapRandom(kMapSeed);
            WriteFile(options->files[1],
                      norvanta::samplegen::MapSvg(norvanta::samplegen::BuildDemoMap(kMapWidth, kMapHeight, mapRandom)));
        }
    } catch (const std::exception& error) {
        std::cerr << "norvanta-sample-gen: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
