// norvanta-sample-gen CSV SVG: writes the demo country's places and its map. The output depends on nothing but
// the fixed seeds below, so every run writes the same bytes.
#include "demo_map.h"
#include "map_svg.h"
#include "places.h"
#include "places_csv.h"
#include "split_mix.h"

#include <cstdint>
#include <exception>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: norvanta-sample-gen OUTPUT.csv OUTPUT.svg\n";
        return 2;
    }
    try {
        norvanta::samplegen::SplitMix64 placesRandom(kPlacesSeed);
        WriteFile(argv[1], norvanta::samplegen::PlacesCsv(norvanta::samplegen::BuildPlaces(placesRandom)));
        norvanta::samplegen::SplitMix64 mapRandom(kMapSeed);
        WriteFile(argv[2],
                  norvanta::samplegen::MapSvg(norvanta::samplegen::BuildDemoMap(kMapWidth, kMapHeight, mapRandom)));
    } catch (const std::exception& error) {
        std::cerr << "norvanta-sample-gen: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
