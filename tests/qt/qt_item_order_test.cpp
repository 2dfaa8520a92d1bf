// The lists sort learnt names by their ranks, and other texts by comparing them: both orders must be exactly the one
// QCollator gives (Italian, ignoring case), equal texts in the order they came. Most names are compared by weights
// of their characters rather than by QCollator, so these weights are checked against QCollator on every string of
// one or two characters made of them and of others, on random longer strings, on the demo country's names and on
// names made to trip an order that is not exactly the collator's.
#include "platform/qt/qt_item_order.h"
#include "data/places.h"
#include "tools/mkdb/places_csv.h"

#include <gtest/gtest.h>

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <deque>
#include <optional>
#include <random>
#include <unordered_map>

namespace {

const std::vector<std::string> kTrickyNames = {"Roma",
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

norvanta::data::Places PlacesOf(const std::vector<std::string>& names) {
    std::vector<norvanta::data::PlaceRow> rows;
    for (std::size_t i = 0; i < names.size(); i += 4)
        rows.push_back(
            {names[i], names[(i + 1) % names.size()], names[(i + 2) % names.size()], names[(i + 3) % names.size()]});
    return norvanta::data::Places(rows);
}

QCollator ItalianIgnoringCase() {
    QCollator collator{QLocale(QLocale::Italian, QLocale::Italy)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

// What QCollator itself says, compared pair by pair: the order the lists must show.
QStringList TextsOf(const std::vector<const norvanta::qt::ItemOrder::Item*>& items) {
    QStringList texts;
    for (const norvanta::qt::ItemOrder::Item* item : items) texts.append(item->Text());
    return texts;
}

bool InCollatorOrder(const QStringList& sorted) {
    const QCollator collator = ItalianIgnoringCase();
    for (qsizetype k = 1; k < sorted.size(); ++k)
        if (collator.compare(sorted[k - 1], sorted[k]) > 0) return false;
    return true;
}

// The characters whose weights the order knows, and a few it leaves to the collator.
const QString kKnown = QString::fromUtf8(
    " -.'0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝàáâãäåçèéêëìíîïñòóôõöùúûüýÿ");
const QString kOthers = QString::fromUtf8("ßæøŸŒ’_,ı¹");

// Every name of the places, sorted by QCollator, must have its rank: equal ranks exactly where QCollator finds the
// names equal, and ranks ascending along the order. Returns the first name where that fails, or nothing.
std::optional<std::string> RankedAsTheCollator(const std::vector<std::string>& names) {
    const norvanta::qt::ItemOrder order(PlacesOf(names));
    QStringList sorted;
    for (const std::string& name : names) sorted.append(QString::fromStdString(name));
    const QCollator collator = ItalianIgnoringCase();
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    for (qsizetype k = 1; k < sorted.size(); ++k) {
        const int before = order.Find(sorted[k - 1].toStdString())->rank;
        const int after = order.Find(sorted[k].toStdString())->rank;
        const bool equal = collator.compare(sorted[k - 1], sorted[k]) == 0;
        if (equal ? after != before : after <= before)
            return sorted[k - 1].toStdString() + " / " + sorted[k].toStdString();
    }
    return std::nullopt;
}

TEST(ItemOrder, WeighsCharactersAsTheCollator) {
    const QString characters = kKnown + kOthers;
    std::vector<std::string> shortNames;
    for (QChar first : characters) {
        shortNames.push_back(QString(first).toStdString());
        for (QChar second : characters) shortNames.push_back((QString(first) + second).toStdString());
    }
    EXPECT_EQ(RankedAsTheCollator(shortNames), std::nullopt);

    std::mt19937 random(11);
    std::vector<std::string> longNames;
    for (int i = 0; i < 4000; ++i) {
        QString name;
        const std::size_t length = 3 + random() % 10;
        // Mostly known characters, now and then another, so that both ways of comparing meet.
        for (std::size_t k = 0; k < length; ++k)
            name += random() % 20 == 0 ? kOthers[random() % kOthers.size()] : kKnown[random() % kKnown.size()];
        longNames.push_back(name.toStdString());
    }
    EXPECT_EQ(RankedAsTheCollator(longNames), std::nullopt);
    EXPECT_EQ(RankedAsTheCollator(DemoNames()), std::nullopt);
    EXPECT_EQ(RankedAsTheCollator(kTrickyNames), std::nullopt);
}

TEST(ItemOrder, RanksSortAsTheCollatorAndEqualTextsKeepTheirOrder) {
    for (const auto& [label, names] : {std::pair{"tricky", kTrickyNames}, std::pair{"demo", DemoNames()}}) {
        SCOPED_TRACE(label);
        const norvanta::qt::ItemOrder order(PlacesOf(names));
        // Each name twice, shuffled, as a list gets them: the repeats must stay in the order they came.
        std::vector<std::string> items = names;
        items.insert(items.end(), names.begin(), names.end());
        std::shuffle(items.begin(), items.end(), std::mt19937(5));
        std::vector<const norvanta::qt::ItemOrder::Item*> learnt, unlearnt;
        std::deque<norvanta::qt::ItemOrder::Item> copies;  // the same names, never learnt
        for (const std::string& name : items) {
            const norvanta::qt::ItemOrder::Item* item = order.Find(norvanta::data::NameOf(name));
            ASSERT_NE(item, nullptr) << name;
            learnt.push_back(item);
            unlearnt.push_back(&copies.emplace_back(norvanta::qt::ItemOrder::Item{item->name, -1}));
        }
        // Sorted by their keys, the texts never learnt; each is an item of its own, so where it came from is known.
        std::unordered_map<const norvanta::qt::ItemOrder::Item*, std::size_t> cameAt;
        for (std::size_t k = 0; k < unlearnt.size(); ++k) cameAt[unlearnt[k]] = k;
        const std::vector<const norvanta::qt::ItemOrder::Item*> byKeys = norvanta::qt::InListOrder(unlearnt);
        const QStringList sorted = TextsOf(byKeys);
        EXPECT_TRUE(InCollatorOrder(sorted));
        const QCollator collator = ItalianIgnoringCase();
        for (std::size_t k = 1; k < byKeys.size(); ++k) {
            if (collator.compare(byKeys[k - 1]->Text(), byKeys[k]->Text()) != 0) continue;
            EXPECT_LT(cameAt[byKeys[k - 1]], cameAt[byKeys[k]]) << byKeys[k]->name;
        }
        // By their ranks, the learnt ones: the same texts in the same order.
        EXPECT_EQ(TextsOf(norvanta::qt::InListOrder(learnt)), sorted);
    }
}

// A list of a few items among thousands of names sorts them as a whole list would, equal ones as they came.
TEST(ItemOrder, AFewItemsSortAsAWholeListDoes) {
    std::vector<std::string> names = DemoNames();
    names.insert(names.end(), kTrickyNames.begin(), kTrickyNames.end());
    const norvanta::qt::ItemOrder order(PlacesOf(names));
    std::vector<const norvanta::qt::ItemOrder::Item*> few;
    for (const char* name : {"roma", "Forlì", "ROMA", "Roma", "FORLÌ", "Ab", "ab"}) few.push_back(order.Find(name));
    EXPECT_EQ(TextsOf(norvanta::qt::InListOrder(few)),
              QStringList({"Ab", "ab", "Forlì", "FORLÌ", "roma", "ROMA", "Roma"}));
}

TEST(ItemOrder, KnowsOnlyThePlacesNames) {
    const norvanta::qt::ItemOrder order(PlacesOf({"Nord", "Alpina", "Bora", "Forlì"}));
    ASSERT_NE(order.Find("Forlì"), nullptr);
    EXPECT_EQ(order.Find("Forlì")->Text(), QStringLiteral("Forlì"));
    EXPECT_EQ(order.Find("forlì"), nullptr);
    EXPECT_EQ(norvanta::qt::ItemOrder().Find("Nord"), nullptr);
}

// The place model's own strings are found by their address; what decides is still the text found there.
TEST(ItemOrder, FindsTheModelsOwnStringsByTheirText) {
    norvanta::data::Places places = PlacesOf({"Bora", "Bo", "Nord", "Sud"});
    const norvanta::qt::ItemOrder order(places);
    const auto found = [&order](const char* at, std::size_t size) {
        const norvanta::qt::ItemOrder::Item* item = order.Find(std::string_view(at, size));
        return item != nullptr ? std::string(item->name) : "(none)";
    };
    const auto address = [&places](std::string_view name) {
        return places.DistinctName(*places.NumberOf(name)).data();
    };
    const char* bora = address("Bora");
    EXPECT_EQ(found(bora, 4), "Bora");
    EXPECT_EQ(found(bora, 2), "Bo");
    EXPECT_EQ(found(bora, 3), "(none)");
    // A string changed since the order learnt it is found as what it holds now.
    char* nord = const_cast<char*>(address("Nord"));
    std::copy_n("Sud", 3, nord);
    EXPECT_EQ(found(nord, 3), "Sud");
    std::copy_n("Xyzw", 4, nord);
    EXPECT_EQ(found(nord, 4), "(none)");
}

}  // namespace
