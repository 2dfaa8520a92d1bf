// The window on the in-memory toolkit, driven by a person whose data and actions come from the fuzzer's bytes.
// The bytes make a small set of places from names chosen to collide (case variants, accents, names that prefix
// one another, empty names, a U+0000 inside a name, invalid UTF-8), made into the place model as the program
// makes the rows it reads; then a sequence of actions: picks of items the lists hold, typing, focus moves, Find and
// Find next with their answers, searches in the search field and choices of their results. No action may end the
// program (no exception, no crash), and after each one:
// - every list holds only names of its own level, in the toolkit's sorted order;
// - after a pick, the lists below hold the names that belong to the picked one (each of them, and no other;
//   an empty name may be left out, as the walk that fills a list starts from empty names), every one of its
//   cities, and the lists above show the names of a place that has it;
// - after Find, the level's list shows the first name in the level's index that contains the text, ignoring
//   case, or, when the not-found message opens, no name of the level contains it; after Find next, the list
//   shows a name that contains the text, unless the no-more message opens;
// - after a search, the field offers the place model's results, each of which holds every word of the text, and,
//   when fewer than the most it shows, every place that holds them all;
// - after a choice, an upper level's name is shown as its pick, a place with its own four names and its
//   province's cities.
#include "data/place_search.h"
#include "data/places.h"
#include "data/search_words.h"
#include "data/text.h"
#include "data/typos.h"
#include "fuzz/byte_source.h"
#include "fuzz/check.h"
#include "tools/scenario/stage.h"
#include "ui/main_window.h"
#include "ui/search_texts.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using norvanta::data::Level;
using norvanta::data::Ordinal;
using norvanta::ui::Control;

// Names that collide in every way the lists and the searches care about.
const std::array<std::string, 16> kNames{
    "", "A", "a", "Ab", "AB", "ab", "Abc", "À", "à", "Àb", "B", "Forlì", "FORLÌ", "ß", std::string("A\0b", 3), "\xFF"};
// What a person types: one character, or two.
const std::array<std::string, 10> kKeys{"a", "A", "b", "à", "À", "ì", "Ì", "ß", " ", "c"};

std::string Typed(norvanta::fuzz::ByteSource& bytes) {
    std::string text = kKeys[bytes.Below(kKeys.size())];
    if (bytes.Byte() % 2) text += kKeys[bytes.Below(kKeys.size())];
    return text;
}

norvanta::data::Places Places(norvanta::fuzz::ByteSource& bytes) {
    std::vector<norvanta::data::PlaceRow> rows(bytes.Below(41));
    for (auto& row : rows)
        for (auto& name : row) name = kNames[bytes.Below(kNames.size())];
    return norvanta::data::Places(rows);
}

Level AnyLevel(norvanta::fuzz::ByteSource& bytes) {
    return norvanta::data::kLevels[bytes.Below(norvanta::data::kLevels.size())];
}

bool Contains(const std::string& name, const std::string& text) {
    return norvanta::data::ToLower(name).find(norvanta::data::ToLower(text)) != std::string::npos;
}

// What the dialogs showed during one action: the level of a Find prompt with its answer, and any message.
struct Dialogs {
    std::optional<Level> findLevel;
    std::optional<std::string> answer;
    bool message = false;
};

// The level a Find prompt asks about, from its title ("Trova una zona", ...).
Level LevelOfPrompt(std::string_view title) {
    const std::array<std::string_view, 4> kTitles{"Trova una zona", "Trova una regione", "Trova una provincia",
                                                  "Trova una città"};
    const auto found = std::find(kTitles.begin(), kTitles.end(), title);
    norvanta::fuzz::Check(found != kTitles.end(), "an input dialog of no level opened");
    return norvanta::data::kLevels[static_cast<std::size_t>(found - kTitles.begin())];
}

class Watch {
public:
    Watch(const norvanta::data::Places& places, norvanta::scenario::Person& someone)
        : mPlaces(places), mPerson(someone) {}

    // Every list holds only names of its level, sorted as the toolkit sorts (lower-cased text, then code unit).
    void Lists() const {
        for (Level list : norvanta::data::kLevels) {
            const std::vector<std::string> items = mPerson.Look(list).items;
            const std::set<std::string> names = NamesWhere(list, std::nullopt, {});
            for (const std::string& item : items)
                norvanta::fuzz::Check(names.contains(item), "a list holds a name not of its level");
            norvanta::fuzz::Check(std::is_sorted(items.begin(), items.end(),
                                                 [](const std::string& a, const std::string& b) {
                                                     return std::pair(norvanta::data::ToLower(a), a) <
                                                            std::pair(norvanta::data::ToLower(b), b);
                                                 }),
                                  "a list is out of order");
        }
    }

    void Pick(Level level, const std::string& name) const {
        norvanta::fuzz::Check(mPerson.Look(level).text == name, "a pick did not keep the picked name");
        for (std::size_t below = Ordinal(level) + 1; below < 4; ++below) {
            const Level lower = norvanta::data::kLevels[below];
            const std::vector<std::string> items = mPerson.Look(lower).items;
            const std::set<std::string> shown(items.begin(), items.end()), names = NamesWhere(lower, level, name);
            std::set<std::string> missing;
            std::set_difference(names.begin(), names.end(), shown.begin(), shown.end(),
                                std::inserter(missing, missing.end()));
            norvanta::fuzz::Check(std::includes(names.begin(), names.end(), shown.begin(), shown.end()),
                                  "a list below a pick holds a name of another place");
            norvanta::fuzz::Check(missing.empty() || missing == std::set<std::string>{""},
                                  "a list below a pick lacks a name");
            if (lower == Level::City)
                norvanta::fuzz::Check(items.size() == RowsWhere(level, name).size(),
                                      "the cities below a pick are not one per place");
        }
        bool placed = false;
        for (int row : RowsWhere(level, name)) {
            bool same = true;
            for (std::size_t above = 0; above < Ordinal(level); ++above)
                same = same && mPerson.Look(norvanta::data::kLevels[above]).text ==
                                   mPlaces.Name(row, norvanta::data::kLevels[above]);
            placed = placed || same;
        }
        norvanta::fuzz::Check(placed, "the lists above a pick show no place that has the picked name");
    }

    // After Find: the level's first name, in its index, that contains the answer; or none, said by a message.
    void Find(const Dialogs& seen) const {
        if (!seen.findLevel || !seen.answer || seen.answer->empty()) return;
        const Level level = *seen.findLevel;
        std::optional<std::string> first;
        for (int k = 0; k < mPlaces.RowCount() && !first; ++k) {
            const std::string_view name = mPlaces.NameAt(level, k, level);
            if (Contains(std::string(name), *seen.answer)) first = name;
        }
        norvanta::fuzz::Check(seen.message == !first, "Find said not found for a name the level holds, or the reverse");
        if (first)
            norvanta::fuzz::Check(mPerson.Look(level).text == *first,
                                  "Find did not show the first name that contains the text");
    }

    // After Find next: a name that contains the text of the last Find, unless a message says there is no other.
    void FindNext(std::optional<Level> level, const std::string& text, bool message) const {
        if (!level || text.empty() || message) return;
        norvanta::fuzz::Check(Contains(mPerson.Look(*level).text, text), "Find next showed a name without the text");
    }

    // The field offers what the place model finds, each result holding every word of the text folded, as it is or
    // with typos, in one of the names it is written with; and, short of the most it shows, every place that holds
    // them all as they are.
    void Search(const std::string& text, const std::vector<std::string>& offered) const {
        const std::vector<norvanta::data::SearchResult> found = mPlaces.Search().Find(text, norvanta::ui::kMostResults);
        norvanta::fuzz::Check(offered.size() == found.size(), "the search field offers other results than it found");
        for (std::size_t k = 0; k < found.size(); ++k)
            norvanta::fuzz::Check(
                offered[k] == norvanta::ui::FoundResultOf(mPlaces.Search(), mPlaces, text, found[k]).text.Italian(),
                "a result is written otherwise");
        const std::vector<std::string> words = WordsOf(text);
        std::set<std::array<int, 4>> places;
        for (const norvanta::data::SearchResult& result : found) {
            std::vector<std::string_view> names;
            for (std::size_t level = 0; level <= Ordinal(result.level); ++level)
                names.push_back(mPlaces.DistinctName(result.names[level]));
            norvanta::fuzz::Check(HoldsAll(names, words, true), "a result lacks a word of the text");
            if (result.level == Level::City) places.insert(result.names);
        }
        if (found.size() == norvanta::ui::kMostResults || words.empty()) return;
        for (int row = 0; row < mPlaces.RowCount(); ++row) {
            std::vector<std::string_view> names;
            std::array<int, 4> numbers{};
            for (Level level : norvanta::data::kLevels) {
                names.push_back(mPlaces.Name(row, level));
                numbers[Ordinal(level)] = mPlaces.NameNumber(row, level);
            }
            if (HoldsAll(names, words, false))
                norvanta::fuzz::Check(places.contains(numbers), "a place that holds every word is not found");
        }
    }

    void Choose(const norvanta::data::SearchResult& chosen) const {
        const auto name = [&](Level level) { return std::string(mPlaces.DistinctName(chosen.names[Ordinal(level)])); };
        if (chosen.level != Level::City) return Pick(chosen.level, name(chosen.level));
        for (Level level : norvanta::data::kLevels)
            norvanta::fuzz::Check(mPerson.Look(level).text == name(level),
                                  "a chosen place is not shown with its own names");
        norvanta::fuzz::Check(
            mPerson.Look(Level::City).items.size() == RowsWhere(Level::Province, name(Level::Province)).size(),
            "a chosen place does not list its province's cities");
    }

private:
    static std::vector<std::string> WordsOf(const std::string& text) {
        std::vector<std::string> words;
        const std::string folded = norvanta::data::Fold(text);
        for (std::size_t start = 0; start < folded.size();) {
            const std::size_t end = std::min(folded.find(' ', start), folded.size());
            words.push_back(folded.substr(start, end - start));
            start = end + 1;
        }
        return words;
    }

    // Whether each word is in one of the names folded, as it is or, withTypos, near the beginning of the name or of a
    // later word of it, with no more typos than the word's letters allow.
    static bool HoldsAll(const std::vector<std::string_view>& names, const std::vector<std::string>& words,
                         bool withTypos) {
        return std::all_of(words.begin(), words.end(), [&](const std::string& word) {
            return std::any_of(names.begin(), names.end(), [&](std::string_view name) {
                const std::string folded = norvanta::data::Fold(name);
                if (folded.find(word) != std::string::npos) return true;
                const std::u32string letters = norvanta::data::CodePoints(word);
                const int allowed = norvanta::data::TyposAllowed(letters.size());
                if (!withTypos || allowed == 0) return false;
                std::vector<std::uint32_t> starts = norvanta::data::LaterWordStarts(folded);
                starts.push_back(0);
                return std::any_of(starts.begin(), starts.end(), [&](std::uint32_t start) {
                    return norvanta::data::PrefixTypos(letters, std::string_view(folded).substr(start), allowed)
                        .has_value();
                });
            });
        });
    }

    std::vector<int> RowsWhere(Level level, const std::string& name) const {
        std::vector<int> rows;
        for (int row = 0; row < mPlaces.RowCount(); ++row)
            if (mPlaces.Name(row, level) == name) rows.push_back(row);
        return rows;
    }

    // The names of a level in the rows whose name of level `where` is name (in every row when there is none).
    std::set<std::string> NamesWhere(Level level, std::optional<Level> where, const std::string& name) const {
        std::set<std::string> names;
        for (int row = 0; row < mPlaces.RowCount(); ++row)
            if (!where || mPlaces.Name(row, *where) == name) names.emplace(mPlaces.Name(row, level));
        return names;
    }

    const norvanta::data::Places& mPlaces;
    norvanta::scenario::Person& mPerson;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    norvanta::fuzz::ByteSource bytes(data, size);
    const auto places = std::make_shared<const norvanta::data::Places>(Places(bytes));

    Dialogs seen;
    auto stage = norvanta::scenario::MakeMemoryStage(
        {[&seen](std::string_view title, std::string_view, const std::optional<std::string>& answer) {
             seen.findLevel = LevelOfPrompt(title);
             seen.answer = answer;
         },
         [&seen](std::string_view, std::string_view) { seen.message = true; }});
    norvanta::ui::MainWindow window(stage->Toolkit(), places);
    window.Open();
    norvanta::scenario::Person& person = stage->Person();
    const Watch watch(*places, person);
    watch.Lists();

    std::optional<Level> searchLevel;  // the level and text of the last Find that was answered
    std::string searchText;
    for (int action = 0; action < 64 && !bytes.Empty(); ++action) {
        // Any dialog may open; it gets the next answer queued (a cancel when there is no text).
        const std::optional<std::string> answer = bytes.Byte() % 4 ? std::optional(Typed(bytes)) : std::nullopt;
        person.QueueAnswer(answer);
        seen = Dialogs();
        switch (bytes.Below(6)) {
        case 0: {
            const Level list = AnyLevel(bytes);
            const std::vector<std::string> items = person.Look(list).items;
            if (items.empty()) break;
            const std::string name = items[bytes.Below(items.size())];
            person.Pick(list, name);
            watch.Pick(list, name);
            break;
        }
        case 1: person.Type(AnyLevel(bytes), Typed(bytes)); break;
        case 2: person.Focus(norvanta::ui::kControls[bytes.Below(norvanta::ui::kControls.size())]); break;
        case 3:
            person.ClickButton(Control::FindButton);
            watch.Find(seen);
            if (seen.answer && !seen.answer->empty()) {
                searchLevel = seen.findLevel;
                searchText = *seen.answer;
            }
            break;
        case 4:
            person.ClickButton(Control::FindNextButton);
            watch.FindNext(searchLevel, searchText, seen.message);
            break;
        case 5: {
            const std::string text = Typed(bytes);
            const std::vector<std::string> offered = person.Search(text);
            watch.Search(text, offered);
            if (offered.empty() || bytes.Byte() % 2 == 0) break;
            const std::size_t chosen = bytes.Below(offered.size());
            person.Choose(static_cast<int>(chosen));
            watch.Choose(places->Search().Find(text, norvanta::ui::kMostResults)[chosen]);
            break;
        }
        }
        watch.Lists();
    }
    return 0;
}
