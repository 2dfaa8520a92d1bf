// The order of the lists' items, as a person reading Italian expects it whatever the process's locale: alphabetical
// by QCollator (it_IT), ignoring case; items that compare equal keep the order they were added in.
//
// A collation key per text is the costly part. ItemOrder learns every name of the places once, on any thread: its
// QString and its rank among all the names, so that sorting learnt names later is sorting integers.
#pragma once

#include "data/name_table.h"
#include "data/places.h"

#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

namespace ui {

class ItemOrder {
public:
    struct Item {
        QString text;
        int rank;  // equal ranks for texts the collator finds equal
    };

    ItemOrder() = default;  // knows no name
    explicit ItemOrder(const norvanta::Places& places);

    // The learnt item for name; nullptr for a name never learnt.
    const Item* Find(std::string_view name) const;

private:
    norvanta::NameTable mNames;  // every name, at its position in mItems
    std::vector<Item> mItems;
};

// The positions of texts in the order above. ranks holds each text's learnt rank, or a negative number for a text
// never learnt; then every text is ranked here, by its collation key.
std::vector<qsizetype> StableOrder(const QStringList& texts, const std::vector<int>& ranks);

}  // namespace ui
