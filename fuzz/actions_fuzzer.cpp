// The window on the in-memory toolkit, driven by a person whose data and actions come from the fuzzer's bytes.
// The bytes make a small set of places from names chosen to collide (case variants, accents, names that prefix
// one another, empty names, a U+0000 inside a name, invalid UTF-8), written into Norvanta.mdb as norvanta-mkdb
// writes it; then a sequence of actions: picks of items the lists hold, typing, focus moves, Find and Find next
// with their answers. No action may end the program (no exception, no crash), and after each one:
// - every list holds only names of its own level, in the toolkit's sorted order;
// - after a pick, the lists below hold the names that belong to the picked one (each of them, and no other;
//   an empty name may be left out, as the walk that fills a list starts from empty names), every one of its
//   cities, and the lists above show the names of a place that has it;
// - after Find, the level's list shows the first name in the level's index that contains the text, ignoring
//   case, or, when the not-found message opens, no name of the level contains it; after Find next, the list
//   shows a name that contains the text, unless the no-more message opens.
#include "data/place_table.h"
#include "data/text.h"
#include "fuzz/byte_source.h"
#include "fuzz/check.h"
#include "fuzz/scratch_folder.h"
#include "tools/mkdb/places_db_writer.h"
#include "tools/scenario/stage.h"
#include "ui/main_window.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string_view>
#include <set>
#include <string>
#include <vector>

namespace {

using ui::Control;

constexpr std::array<Control, 4> kLists{Control::cmbZona, Control::cmbRegione, Control::cmbProvincia, Control::cmbCitta};

// Names that collide in every way the lists and the searches care about.
const std::array<std::string, 16> kNames{"",   "A",     "a",     "Ab",   "AB", "ab",     "Abc",          "À",
                                         "à",  "Àb",    "B",     "Forlì", "FORLÌ", "ß", std::string("A\0b", 3), "\xFF"};
// What a person types: one character, or two.
const std::array<std::string, 10> kKeys{"a", "A", "b", "à", "À", "ì", "Ì", "ß", " ", "c"};

std::string Typed(fuzz::ByteSource& Bytes) {
    std::string text = kKeys[Bytes.Below(kKeys.size())];
    if (Bytes.Byte() % 2) text += kKeys[Bytes.Below(kKeys.size())];
    return text;
}

std::vector<mkdb::PlaceRow> Places(fuzz::ByteSource& Bytes) {
    std::vector<mkdb::PlaceRow> rows(Bytes.Below(41));
    for (auto& row : rows) {
        row.Zona = kNames[Bytes.Below(kNames.size())];
        row.Regione = kNames[Bytes.Below(kNames.size())];
        row.Provincia = kNames[Bytes.Below(kNames.size())];
        row.Citta = kNames[Bytes.Below(kNames.size())];
    }
    return rows;
}

int16_t Level(Control List) { return static_cast<int16_t>(static_cast<int>(List) + 1); }

bool Contains(const std::string& Name, const std::string& Text) {
    return norvanta::ToLower(Name).find(norvanta::ToLower(Text)) != std::string::npos;
}

// What the dialogs showed during one action: the level of a Find prompt with its answer, and any message.
struct Dialogs {
    int16_t FindLevel = 0;
    std::optional<std::string> Answer;
    bool Message = false;
};

// The level a Find prompt asks about, from its title ("Trova una zona", ...).
int16_t LevelOfPrompt(std::string_view Title) {
    const std::array<std::string_view, 4> kTitles{"Trova una zona", "Trova una regione", "Trova una provincia", "Trova una città"};
    const auto found = std::find(kTitles.begin(), kTitles.end(), Title);
    fuzz::Check(found != kTitles.end(), "an input dialog of no level opened");
    return static_cast<int16_t>(found - kTitles.begin() + 1);
}

class Watch {
public:
    Watch(const ui::frmMain& Window, scenario::Person& Someone) : mWindow(Window), mPerson(Someone) {}

    // Every list holds only names of its level, sorted as the toolkit sorts (lower-cased text, then code unit).
    void Lists() const {
        for (Control list : kLists) {
            const std::vector<std::string> items = mPerson.Look(list).Items;
            const std::set<std::string> names = NamesWhere(Level(list), 0, {});
            for (const std::string& item : items) fuzz::Check(names.contains(item), "a list holds a name not of its level");
            fuzz::Check(std::is_sorted(items.begin(), items.end(), [](const std::string& a, const std::string& b) {
                            return std::pair(norvanta::ToLower(a), a) < std::pair(norvanta::ToLower(b), b);
                        }),
                        "a list is out of order");
        }
    }

    void Pick(Control List, const std::string& Name) const {
        const int16_t level = Level(List);
        fuzz::Check(mPerson.Look(List).Text == Name, "a pick did not keep the picked name");
        for (int16_t below = level + 1; below <= norvanta::Citta; ++below) {
            const std::vector<std::string> items = mPerson.Look(kLists[below - 1]).Items;
            const std::set<std::string> shown(items.begin(), items.end()), names = NamesWhere(below, level, Name);
            std::set<std::string> missing;
            std::set_difference(names.begin(), names.end(), shown.begin(), shown.end(), std::inserter(missing, missing.end()));
            fuzz::Check(std::includes(names.begin(), names.end(), shown.begin(), shown.end()), "a list below a pick holds a name of another place");
            fuzz::Check(missing.empty() || missing == std::set<std::string>{""}, "a list below a pick lacks a name");
            if (below == norvanta::Citta) fuzz::Check(items.size() == RowsWhere(level, Name).size(), "the cities below a pick are not one per place");
        }
        bool placed = false;
        for (int32_t row : RowsWhere(level, Name)) {
            bool same = true;
            for (int16_t above = norvanta::Zona; above < level; ++above)
                same = same && mPerson.Look(kLists[above - 1]).Text == mWindow.Places().Get(row, above);
            placed = placed || same;
        }
        fuzz::Check(placed, "the lists above a pick show no place that has the picked name");
    }

    // After Find: the level's first name, in its index, that contains the answer; or none, said by a message.
    void Find(const Dialogs& Seen) const {
        if (Seen.FindLevel == 0 || !Seen.Answer || Seen.Answer->empty()) return;
        const norvanta::OrdHeap& index = mWindow.Index(static_cast<norvanta::PlaceField>(Seen.FindLevel));
        std::optional<std::string> first;
        for (int32_t k = 1; k <= mWindow.RowCount() && !first; ++k) {
            const std::string& name = mWindow.Places().Get(index.GetIndex(k), Seen.FindLevel);
            if (Contains(name, *Seen.Answer)) first = name;
        }
        fuzz::Check(Seen.Message == !first, "Find said not found for a name the level holds, or the reverse");
        if (first) fuzz::Check(mPerson.Look(kLists[Seen.FindLevel - 1]).Text == *first, "Find did not show the first name that contains the text");
    }

    // After Find next: a name that contains the text of the last Find, unless a message says there is no other.
    void FindNext(int16_t Level, const std::string& Text, bool Message) const {
        if (Level == 0 || Text.empty() || Message) return;
        fuzz::Check(Contains(mPerson.Look(kLists[Level - 1]).Text, Text), "Find next showed a name without the text");
    }

private:
    std::vector<int32_t> RowsWhere(int16_t Field, const std::string& Name) const {
        std::vector<int32_t> rows;
        for (int32_t r = 1; r <= mWindow.RowCount(); ++r)
            if (mWindow.Places().Get(r, Field) == Name) rows.push_back(r);
        return rows;
    }

    // The names of level Field in the rows whose field Where is Name (in every row when Where is 0).
    std::set<std::string> NamesWhere(int16_t Field, int16_t Where, const std::string& Name) const {
        std::set<std::string> names;
        for (int32_t r = 1; r <= mWindow.RowCount(); ++r)
            if (Where == 0 || mWindow.Places().Get(r, Where) == Name) names.insert(mWindow.Places().Get(r, Field));
        return names;
    }

    const ui::frmMain& mWindow;
    scenario::Person& mPerson;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    fuzz::ByteSource bytes(Data, Size);
    const auto folder = fuzz::ScratchFolder();
    mkdb::WritePlacesDb(Places(bytes), folder / "Norvanta.mdb", true);
    std::filesystem::current_path(folder);

    Dialogs seen;
    auto stage = scenario::MakeMemoryStage(
        {[&seen](std::string_view Title, std::string_view, const std::optional<std::string>& Answer) {
             seen.FindLevel = LevelOfPrompt(Title);
             seen.Answer = Answer;
         },
         [&seen](std::string_view, std::string_view) { seen.Message = true; }});
    ui::frmMain window(stage->Toolkit());
    window.Form_Load();
    scenario::Person& person = stage->Person();
    const Watch watch(window, person);
    watch.Lists();

    int16_t searchLevel = 0;  // the level and text of the last Find that was answered
    std::string searchText;
    for (int action = 0; action < 64 && !bytes.Empty(); ++action) {
        // Any dialog may open; it gets the next answer queued (a cancel when there is no text).
        const std::optional<std::string> answer = bytes.Byte() % 4 ? std::optional(Typed(bytes)) : std::nullopt;
        person.QueueAnswer(answer);
        seen = Dialogs();
        switch (bytes.Below(5)) {
        case 0: {
            const Control list = kLists[bytes.Below(kLists.size())];
            const std::vector<std::string> items = person.Look(list).Items;
            if (items.empty()) break;
            const std::string name = items[bytes.Below(items.size())];
            person.Pick(list, name);
            watch.Pick(list, name);
            break;
        }
        case 1: person.Type(kLists[bytes.Below(kLists.size())], Typed(bytes)); break;
        case 2: person.Focus(static_cast<Control>(bytes.Below(6))); break;
        case 3:
            person.ClickButton(Control::cmdTrova);
            watch.Find(seen);
            if (seen.Answer && !seen.Answer->empty()) {
                searchLevel = seen.FindLevel;
                searchText = *seen.Answer;
            }
            break;
        case 4:
            person.ClickButton(Control::cmdSuccessivo);
            watch.FindNext(searchLevel, searchText, seen.Message);
            break;
        }
        watch.Lists();
    }
    return 0;
}
