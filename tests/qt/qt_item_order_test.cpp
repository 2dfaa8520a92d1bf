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
#include <optional>
#include <random>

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
    for (const norvanta::PlaceRow& row : mkdb::ReadPlacesCsv(NORVANTA_SAMPLE_CSV))
        for (const auto& name : row) names.push_back(*name);
    return names;
}

norvanta::Places PlacesOf(const std::vector<std::string>& names) {
    std::vector<norvanta::PlaceRow> rows;
    for (std::size_t i = 0; i < names.size(); i += 4)
        rows.push_back(
            {names[i], names[(i + 1) % names.size()], names[(i + 2) % names.size()], names[(i + 3) % names.size()]});
    return norvanta::Places(std::move(rows), {"Norvanta.mdb", "qryPrgmTutte"});
}

QCollator ItalianIgnoringCase() {
    QCollator collator{QLocale(QLocale::Italian, QLocale::Italy)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

// What QCollator itself says, compared pair by pair: the order the lists must show.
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
    const ui::ItemOrder order(PlacesOf(names));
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
        const ui::ItemOrder order(PlacesOf(names));
        // Each name twice, shuffled, as a list gets them: the repeats must stay in the order they came.
        std::vector<std::string> items = names;
        items.insert(items.end(), names.begin(), names.end());
        std::shuffle(items.begin(), items.end(), std::mt19937(5));
        QStringList texts;
        std::vector<int> ranks, unranked;
        for (const std::string& item : items) {
            const ui::ItemOrder::Item* learnt = order.Find(norvanta::NameOf(item));
            ASSERT_NE(learnt, nullptr) << item;
            texts.append(learnt->text);
            ranks.push_back(learnt->rank);
            unranked.push_back(-1);
        }
        const std::vector<qsizetype> byRank = ui::StableOrder(texts, ranks);
        EXPECT_EQ(byRank, ui::StableOrder(texts, unranked));
        QStringList sorted;
        for (qsizetype position : byRank) sorted.append(texts[position]);
        EXPECT_TRUE(InCollatorOrder(sorted));
    }
}

TEST(ItemOrder, KnowsOnlyThePlacesNames) {
    const ui::ItemOrder order(PlacesOf({"Nord", "Alpina", "Bora", "Forlì"}));
    ASSERT_NE(order.Find("Forlì"), nullptr);
    EXPECT_EQ(order.Find("Forlì")->text, QStringLiteral("Forlì"));
    EXPECT_EQ(order.Find("forlì"), nullptr);
    EXPECT_EQ(ui::ItemOrder().Find("Nord"), nullptr);
}

}  // namespace
