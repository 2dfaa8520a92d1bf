// norvanta-sample-gen --places N: countries of any size in the demo's style, read back through norvanta-mkdb's CSV
// reader.
#include "support/child_process.h"
#include "support/temp_folder.h"
#include "tools/mkdb/places_csv.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using norvanta::data::PlaceRow;
using norvanta::support::TempFolder;

// What one generator run leaves for the assertions: its exit status, and everything it printed on
// standard output and standard error.
struct Outcome {
    int exitCode;
    std::string output;  // standard output and standard error together
};

// Runs the built generator with the given arguments and merges its standard error into the
// captured output, so usage and error messages can be searched in a single string.
Outcome RunGenerator(const std::vector<std::string>& arguments) {
    const norvanta::support::Ended ended =
        norvanta::support::Run({.program = NORVANTA_SAMPLE_GEN,
                                .arguments = arguments,
                                .standardError = norvanta::support::StandardError::IntoOutput});
    return {ended.exitStatus, ended.output};
}

std::string ReadFile(const std::filesystem::path& file) {
    // Binary mode keeps line endings as written, so two files compare byte for byte.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The demo has 5 zones, 20 regions and 100 provinces for its 7900 places.
TEST(SampleGen, GrowsRegionsAndProvincesInProportionToThePlaces) {
    // Both sizes are well above the demo's 7900 places, so these checks cover scaling. For
    // example, 20000 places should give about 20000 × 20 / 7900 ≈ 50.6 regions and about 253
    // provinces.
    for (int places : {20000, 50000}) {
        SCOPED_TRACE(places);
        TempFolder folder;
        const auto csv = folder / "paese.csv";
        const Outcome run = RunGenerator({"--places", std::to_string(places), csv.string()});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const std::vector<PlaceRow> rows = norvanta::mkdb::ReadPlacesCsv(csv);
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(places));

        std::set<std::string> zones, regions, cities;
        std::map<std::string, int> townsOfProvince;
        // Columns 0 to 3 are read as zone, region, province and city. Counting towns per province
        // gives both the number of provinces and each province's size.
        for (const PlaceRow& row : rows) {
            zones.insert(*row[0]);
            regions.insert(*row[1]);
            ++townsOfProvince[*row[2]];
            cities.insert(*row[3]);
        }
        EXPECT_EQ(zones.size(), 5u);
        // The tolerance is 10% of the demo's ratio. At 20000 places, this accepts about 45.6 to
        // 55.7 regions.
        EXPECT_NEAR(static_cast<double>(regions.size()) / places, 20.0 / 7900, 0.1 * 20 / 7900);
        EXPECT_NEAR(static_cast<double>(townsOfProvince.size()) / places, 100.0 / 7900, 0.1 * 100 / 7900);
        for (const auto& [province, towns] : townsOfProvince) EXPECT_GE(towns, 20) << province;
        // Names are new but for the three the demo shares between two provinces on purpose.
        EXPECT_GE(cities.size(), rows.size() - 3);
    }
}

TEST(SampleGen, WritesTheSameBytesEveryRunAndTheDemoForItsOwnSize) {
    TempFolder folder;
    // Two runs with the same size must write identical files, so the generator's output is fully
    // determined by its arguments.
    ASSERT_EQ(RunGenerator({"--places", "12345", (folder / "a.csv").string()}).exitCode, 0);
    ASSERT_EQ(RunGenerator({"--places", "12345", (folder / "b.csv").string()}).exitCode, 0);
    EXPECT_EQ(ReadFile(folder / "a.csv"), ReadFile(folder / "b.csv"));

    ASSERT_EQ(RunGenerator({"--places", "7900", (folder / "demo.csv").string()}).exitCode, 0);
    // At the demo's own size, the output must equal the bundled sample CSV exactly.
    EXPECT_EQ(ReadFile(folder / "demo.csv"), ReadFile(NORVANTA_SAMPLE_CSV));
}

TEST(SampleGen, SmallCountriesAndWrongArguments) {
    TempFolder folder;
    const std::string csv = (folder / "paese.csv").string();
    const Outcome small = RunGenerator({"--places", "5", csv});
    ASSERT_EQ(small.exitCode, 0) << small.output;
    EXPECT_EQ(norvanta::mkdb::ReadPlacesCsv(csv).size(), 5u);  // one region's five provinces, a town each

    // A size below five fails with exit status 1 and a "too small" message. This is distinct from
    // the status 2 that the cases below expect for malformed arguments.
    const Outcome tooSmall = RunGenerator({"--places", "4", csv});
    EXPECT_EQ(tooSmall.exitCode, 1);
    EXPECT_NE(tooSmall.output.find("too small"), std::string::npos) << tooSmall.output;

    // The cases are no arguments, a zero count, trailing characters, a negative count, --places
    // with no value after it, three paths, and an unknown option. Each must exit with status 2 and
    // print the usage line.
    const std::vector<std::string> usages[] = {{},
                                               {"--places", "0", csv},
                                               {"--places", "1x", csv},
                                               {"--places", "-3", csv},
                                               {csv, "--places"},
                                               {"a.csv", "b.svg", "c"},
                                               {"--size", "10", csv}};
    for (const std::vector<std::string>& arguments : usages) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        const Outcome run = RunGenerator(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.output.find("usage: norvanta-sample-gen [--places N] OUTPUT.csv [OUTPUT.svg]"),
                  std::string::npos);
    }
}

}  // namespace
