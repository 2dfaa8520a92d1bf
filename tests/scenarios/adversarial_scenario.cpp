// norvanta-adversarial-scenario SEED OUTPUT.scn: writes a scenario of 9,001 to 30,000 rows made from SEED, whose
// names are chosen to collide (case variants, accents, names that prefix one another, empty names and NULLs), and
// a walk of a person's actions over them: picks down from any level, Find and Find next, typing into the lists,
// searches and their choices, each followed by a look at the lists. The file has no expected lines: what it is
// for is that both toolkits print the same (compare_toolkits.cmake). Every action is one the person can do
// whatever the window shows: a pick is of a name of a row whose names above it were picked, from full lists.
#include <array>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Row = std::array<std::optional<std::string>, 4>;

constexpr std::array<const char*, 4> kLists{"cmbZona", "cmbRegione", "cmbProvincia", "cmbCitta"};

// Stems that begin alike, differ by an accent or by case once varied, and prefix one another.
constexpr std::array<std::string_view, 16> kStems{"Ab",  "Abc",   "Roma",  "Romà",  "Aosta", "Àosta", "Enna", "Ena",
                                                  "Èze", "Forlì", "Forli", "San Ò", "Zürn",  "Oria",  "ORIA", "Città"};

class Maker {
public:
    explicit Maker(std::uint32_t seed) : mRandom(seed) {}

    // Below(n) for n > 0: a number from 0 to n - 1; the same on every library, unlike std's distributions.
    std::size_t Below(std::size_t n) { return mRandom() % n; }
    bool OneIn(std::size_t n) { return Below(n) == 0; }

    // A stem varied: in case, by one accent or its absence, cut to a prefix; then given a number or an X in either
    // case.
    std::string Name(std::size_t numbers) {
        std::string name(kStems[Below(kStems.size())]);
        switch (Below(5)) {
        case 0:
            for (char& c : name) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            break;
        case 1:
            for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            break;
        case 2: name = Prefix(name); break;
        case 3: name = Accented(name); break;
        default: break;
        }
        if (numbers > 0 && !OneIn(4))
            name += " " + std::to_string(Below(numbers));
        else if (OneIn(2))
            name += OneIn(2) ? " X" : " x";  // twins that sort next to each other: nothing comes between X and x
        return name;
    }

    // A field: now and then NULL or empty.
    std::optional<std::string> Field(const std::string& name) {
        if (OneIn(60)) return std::nullopt;
        if (OneIn(120)) return std::string();
        return name;
    }

private:
    // The name cut after one of its characters, never inside one.
    std::string Prefix(const std::string& name) {
        std::vector<std::size_t> ends;
        for (std::size_t at = 1; at <= name.size(); ++at)
            if (at == name.size() || (static_cast<unsigned char>(name[at]) & 0xC0) != 0x80) ends.push_back(at);
        return name.substr(0, ends[Below(ends.size())]);
    }

    // The first plain vowel given a grave accent, or the name as it is when it has none.
    static std::string Accented(const std::string& name) {
        constexpr std::array<std::pair<char, const char*>, 5> kGrave{
            {{'a', "à"}, {'e', "è"}, {'i', "ì"}, {'o', "ò"}, {'u', "ù"}}};
        for (std::size_t at = 0; at < name.size(); ++at)
            for (const auto& [plain, grave] : kGrave)
                if (name[at] == plain) return name.substr(0, at) + grave + name.substr(at + 1);
        return name;
    }

    std::mt19937 mRandom;
};

struct Scenario {
    std::vector<Row> rows;
    std::vector<std::string> commands;
};

// Provinces under a zone and a region each, drawn apart, so that a region's name stands in several zones and a
// province's in several regions; each row a province's place.
std::vector<Row> Rows(Maker& make, std::size_t count) {
    struct Province {
        std::string zone, region, name;
    };
    std::vector<std::string> zones, regions;
    for (int k = 0; k < 6; ++k) zones.push_back(make.Name(0));
    for (int k = 0; k < 16; ++k) regions.push_back(make.Name(3));
    std::vector<Province> provinces;
    for (int k = 0; k < 200; ++k)
        provinces.push_back({zones[make.Below(zones.size())], regions[make.Below(regions.size())], make.Name(40)});
    std::vector<Row> rows;
    for (std::size_t k = 0; k < count; ++k) {
        const Province& province = provinces[make.Below(provinces.size())];
        rows.push_back({make.Field(province.zone), make.Field(province.region), make.Field(province.name),
                        make.Field(make.Name(count / 4))});
    }
    return rows;
}

std::string NameOf(const Row& row, std::size_t level) { return row[level].value_or(""); }

// A part of a name, at character boundaries, in the case as it comes or in upper case.
std::string PartOf(Maker& make, const std::string& name) {
    std::size_t start = 0;
    while (start < name.size() && make.OneIn(3)) {
        ++start;
        while (start < name.size() && (static_cast<unsigned char>(name[start]) & 0xC0) == 0x80) ++start;
    }
    std::string part = name.substr(start);
    if (make.OneIn(2))
        for (char& c : part) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return part;
}

std::vector<std::string> Commands(Maker& make, const std::vector<Row>& rows) {
    std::vector<std::string> commands;
    const auto anyRow = [&]() -> const Row& { return rows[make.Below(rows.size())]; };
    for (int episode = 0; episode < 14; ++episode) {
        // Every list full, every text empty.
        commands.push_back("type cmbZona x");
        switch (make.Below(4)) {
        case 0: {  // picks down from any level, along one row
            const Row& row = anyRow();
            for (std::size_t level = make.Below(4); level < 4; ++level)
                if (!NameOf(row, level).empty())
                    commands.push_back(std::string("pick ") + kLists[level] + " " + NameOf(row, level));
            break;
        }
        case 1: {  // Find, then Find next
            const std::size_t level = make.Below(4);
            commands.push_back(std::string("focus ") + kLists[level]);
            // Half the time a name with a twin in the other case, whose hit shows both.
            const bool twin = make.OneIn(2);
            std::string name = NameOf(anyRow(), level);
            for (int tries = 0; twin && tries < 100 && !name.ends_with(" x") && !name.ends_with(" X"); ++tries)
                name = NameOf(anyRow(), level);
            commands.push_back("answer " + PartOf(make, name));
            commands.push_back("click cmdTrova");
            for (std::size_t next = make.Below(4); next > 0; --next) {
                commands.push_back("click cmdSuccessivo");
                commands.push_back("show");
            }
            break;
        }
        case 2: {  // a pick, then a hand edit below it
            const Row& row = anyRow();
            const std::size_t level = make.Below(3);
            if (!NameOf(row, level).empty())
                commands.push_back(std::string("pick ") + kLists[level] + " " + NameOf(row, level));
            commands.push_back("show");
            commands.push_back(std::string("type ") + kLists[level + 1 + make.Below(3 - level)] + " " +
                               PartOf(make, NameOf(anyRow(), 3)));
            break;
        }
        default: {  // a search for a place's city, and its first result chosen
            const std::string city = NameOf(anyRow(), 3);
            const std::string word = city.substr(0, city.find(' '));
            if (word.empty()) break;
            commands.push_back("search " + word);
            commands.push_back("choose 1");
            break;
        }
        }
        commands.push_back("show");
    }
    return commands;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: norvanta-adversarial-scenario SEED OUTPUT.scn\n";
        return 2;
    }
    Maker make(static_cast<std::uint32_t>(std::stoul(argv[1])));
    const std::size_t count = 9001 + make.Below(30000 - 9001 + 1);
    const std::vector<Row> rows = Rows(make, count);
    std::ofstream out(argv[2], std::ios::binary);
    out << "# Made by norvanta-adversarial-scenario " << argv[1] << ": " << count << " rows.\n";
    for (const Row& row : rows) {
        out << "row";
        for (std::size_t level = 0; level < 4; ++level)
            out << (level == 0 ? " " : "|") << (row[level] ? *row[level] : "\\N");
        out << '\n';
    }
    for (const std::string& command : Commands(make, rows)) out << command << '\n';
    out.close();
    if (!out) {
        std::cerr << "norvanta-adversarial-scenario: " << argv[2] << " cannot be written\n";
        return 1;
    }
    return 0;
}
