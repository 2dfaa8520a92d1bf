// The lists' order must be exactly the one QCollator gives (Italian, ignoring case), equal items in the order they
// came. The names are ranked by comparing them with the collator, starting from the order they come in, which the
// ranking trusts to be nearly the collator's: the ranks are checked against QCollator's own sort on the demo country's
// names, on names made to trip an order that is not exactly the collator's, on every string of one or two characters
// of a set of letters, accents and signs, and on random longer ones, each coming ascending by code unit (as the
// places give them), shuffled and reversed.
#include "platform/qt/qt_item_order.h"
#include "data/places.h"
#include "tests/support/list_items_fixture.h"
#include "tools/mkdb/places_csv.h"

#include <gtest/gtest.h>

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kTrickyNames = {"Roma",
                                               "\uFEFFRoma",
                                               "roma",
                                               "ROMA",
                                               "Rõma",
                                               "Ròma",
                                               "Roma ",
                                               " Roma",
                                               "Rom",
                                               "Romano",
                                               "Roma Nord",
                                               "Roma-Nord",
                                               "Roma'",
                                               "Reggio nell'Emilia",
                                               "Reggio Emilia",
                                               "Reggio di Calabria",
                                               "Forlì",
                                               "Forli",
                                               "FORLÌ",
                                               "Forlì-Cesena",
                                               "Città di Castello",
                                               "Citta",
                                               "Cittadella",
                                               "Éboli",
                                               "eboli",
                                               "Ebola",
                                               "Ærø",
                                               "Ab",
                                               "AB",
                                               "ab",
                                               "Abc",
                                               "a b",
                                               "a-b",
                                               "a'b",
                                               "a.b",
                                               "a_b",
                                               "a1",
                                               "a10",
                                               "a2",
                                               "1a",
                                               "",
                                               "Straße",
                                               "Strasse",
                                               "Σίφνος",
                                               "Ὀλυμπία",
                                               "İzmir",
                                               "Izmir",
                                               "ıstanbul",
                                               "\xEF\xBF\xBD",
                                               "Zürich",
                                               "Zurich",
                                               "Œuvre",
                                               "Oeuvre",
                                               "ﬁle",
                                               "file",
                                               "Ḿ",
                                               "M"};

std::vector<std::string> DemoNames() {
    std::vector<std::string> names;
    for (const norvanta::data::PlaceRow& row : norvanta::mkdb::ReadPlacesCsv(NORVANTA_SAMPLE_CSV))
        for (const auto& name : row) names.push_back(*name);
    return names;
}

QCollator ItalianIgnoringCase() {
    QCollator collator{QLocale(QLocale::Italian, QLocale::Italy)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

QString ToQString(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Letters plain and accented, digits and signs, and characters the collator treats otherwise: expansions (ß, æ,
// Œ), a ligature, a dotless i, a superscript, a typographic apostrophe.
const QString kCharacters = QString::fromUtf8(
    " -.'0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝàáâãäåçèéêëìíîïñòóôõöùúûüýÿßæøŸŒ’_,ı¹ﬁ");

enum class Arrival { ByCodeUnit, Shuffled, Reversed };

// Checks the ranks of the names, arriving as said, against QCollator's own sort of them: equal ranks exactly where
// the collator finds two names equal, ranks ascending along its order. Returns the first pair where that fails.
std::optional<std::string> RankedAsTheCollator(std::vector<std::string> names, Arrival arrival) {
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    if (arrival == Arrival::Shuffled) std::shuffle(names.begin(), names.end(), std::mt19937(3));
    if (arrival == Arrival::Reversed) std::reverse(names.begin(), names.end());
    const std::vector<int> ranks = norvanta::qt::RanksInListOrder(static_cast<int>(names.size()), [&names](int k) {
        return std::string_view(names[static_cast<std::size_t>(k)]);
    });
    std::vector<std::size_t> sorted(names.size());
    for (std::size_t k = 0; k < sorted.size(); ++k) sorted[k] = k;
    const QCollator collator = ItalianIgnoringCase();
    std::stable_sort(sorted.begin(), sorted.end(), [&](std::size_t a, std::size_t b) {
        return collator.compare(ToQString(names[a]), ToQString(names[b])) < 0;
    });
    for (std::size_t k = 1; k < sorted.size(); ++k) {
        const std::size_t before = sorted[k - 1], after = sorted[k];
        const bool equal = collator.compare(ToQString(names[before]), ToQString(names[after])) == 0;
        if (equal ? ranks[after] != ranks[before] : ranks[after] <= ranks[before])
            return names[before] + " / " + names[after];
    }
    return std::nullopt;
}

std::vector<std::string> ShortStrings() {
    std::vector<std::string> strings;
    for (QChar first : kCharacters) {
        strings.push_back(QString(first).toStdString());
        for (QChar second : kCharacters) strings.push_back((QString(first) + second).toStdString());
    }
    return strings;
}

std::vector<std::string> RandomStrings() {
    std::mt19937 random(11);
    std::vector<std::string> strings;
    for (int i = 0; i < 4000; ++i) {
        QString name;
        for (std::size_t k = 0, length = 3 + random() % 10; k < length; ++k)
            name += kCharacters[static_cast<qsizetype>(random() % static_cast<std::size_t>(kCharacters.size()))];
        strings.push_back(name.toStdString());
    }
    return strings;
}

TEST(RanksInListOrder, AreTheCollatorsOrder) {
    const std::vector<std::pair<const char*, std::vector<std::string>>> sets = {
        {"demo", DemoNames()}, {"tricky", kTrickyNames}, {"short", ShortStrings()}, {"random", RandomStrings()}};
    for (const auto& [label, names] : sets)
        for (const Arrival arrival : {Arrival::ByCodeUnit, Arrival::Shuffled, Arrival::Reversed}) {
            SCOPED_TRACE(std::string(label) + ", arriving " + std::to_string(static_cast<int>(arrival)));
            EXPECT_EQ(RankedAsTheCollator(names, arrival), std::nullopt);
        }
    EXPECT_TRUE(norvanta::qt::RanksInListOrder(0, [](int) { return std::string_view(); }).empty());
}

// A list filled with every name twice, in a random order, shows what a stable sort by QCollator makes of them.
TEST(ListOrder, AListShowsItsItemsAsAStableSortByTheCollator) {
    std::vector<std::string> items = DemoNames();
    items.insert(items.end(), kTrickyNames.begin(), kTrickyNames.end());
    items.insert(items.end(), items.begin(), items.end());
    std::shuffle(items.begin(), items.end(), std::mt19937(5));
    const norvanta::data::ListItems list = norvanta::test::ItemsAdded(items);
    const norvanta::data::SortedItems shown = norvanta::qt::MakeListOrder(list.places)->Sorted(list);
    std::vector<std::string> expected;
    list.ForEach([&](int name) { expected.emplace_back(list.Name(name)); });
    const QCollator collator = ItalianIgnoringCase();
    std::stable_sort(expected.begin(), expected.end(), [&](const std::string& a, const std::string& b) {
        return collator.compare(ToQString(a), ToQString(b)) < 0;
    });
    ASSERT_EQ(shown.Size(), static_cast<int>(expected.size()));
    for (int k = 0; k < shown.Size(); ++k) ASSERT_EQ(shown.Name(k), expected[static_cast<std::size_t>(k)]) << k;
}

}  // namespace
