// The folders of places that the benchmarks load or start the program in. Each is made once a run, on first use,
// the way a person makes one: norvanta-mkdb turns a CSV file into its Norvanta.mdb. Those made are removed when
// the run ends; a figure left out of a run makes none.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace norvanta::bench {

// The build's own demo folder: Norvanta.mdb of the demo country (7,900 places) and its map, the drawing Norvanta.svg
// (and the same map as a picture, Norvanta.png, which the window leaves for the drawing).
const std::filesystem::path& DemoFolder();

// The demo country topped up to 9,000 places with its own first places again, and its map: every list as full as
// the demo's names make it.
const std::filesystem::path& FullDemoFolder();

// count places generated from seed (generated_places.h), without a map.
const std::filesystem::path& GeneratedFolder(int count, uint32_t seed);

// The generated country of places places (norvanta-sample-gen --places, the demo map beside it) that the build
// target norvanta_countries makes in the build folder, for 9000, 150000, 1000000 and 20000000 places (`make bench-full`
// makes them first). Throws std::runtime_error, saying how to make it, when it is not there.
const std::filesystem::path& CountryFolder(int places);
// A genuine Jet 4 Norvanta.mdb of places places (placesB_V2000.mdb grown, grown_places_file.h), without a map.
// Throws std::runtime_error, naming the file and where it is looked for, when that Access test file is not there.
const std::filesystem::path& AccessFolder(int places);

// The same places as AccessFolder(places) in Norvanta's own format, as norvanta-mkdb converts them; throws as
// AccessFolder does.
const std::filesystem::path& AccessTwinFolder(int places);

// Runs norvanta-mkdb with arguments. Throws std::runtime_error with what it said when it fails.
void RunMkdb(const std::vector<std::string>& arguments);

// A new folder, removed when the run ends, that holds Norvanta.mdb made from csv (the places' lines of a places CSV
// file, which is given its header, with the two columns of coordinates when withCoordinates) and, when withMap, the
// demo map as Norvanta.svg, whose named regions and zones the window marks.
std::filesystem::path MakeCountryFolder(const std::string& csv, bool withMap, bool withCoordinates = false);

}  // namespace norvanta::bench
