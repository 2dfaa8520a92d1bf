// The order of the lists' items, as a person reading Italian expects it whatever the process's locale: alphabetical
// by QCollator (it_IT), ignoring case; items that compare equal keep the order they were added in.
//
// A collation key per text is the costly part. ItemOrder learns every name of the places once, on any thread: its
// rank among all the names, so that sorting learnt names later is sorting integers. A list holds its items as
// pointers to the learnt ones, so that filling it copies no text; a list's text is made for Qt only when shown.
#pragma once

#include "data/name_table.h"
#include "data/places.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace norvanta::qt {

class ItemOrder {
public:
    struct Item {
        std::string_view name;  // UTF-8, kept by the order, also when it is moved (by the list: a name never learnt)
        int rank;               // equal ranks for names the collator finds equal; -1 for a name never learnt
        QString Text() const { return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())); }
    };

    ItemOrder() = default;  // knows no name
    explicit ItemOrder(const data::Places& places);

    // The learnt item for name; nullptr for a name never learnt. A name handed over as the place model's own
    // string is found by its address, without hashing its text.
    const Item* Find(std::string_view name) const;

private:
    // The position of the name learnt from the model's string at address; nothing for another address.
    std::optional<std::size_t> FindAddress(const char* address) const;

    data::NameTable mNames;  // every name, at its position in mItems
    std::vector<Item> mItems;
    // The addresses of the model's strings, as a hash table with open addressing: each with its name's position
    // plus one; 0 for an empty slot. Only a hint: what is found there is checked against the name's text.
    std::vector<std::pair<const char*, std::uint32_t>> mAddresses;
};

// The items in the order above, equal items in the order given: by their ranks, or, when any item's text was never
// learnt (a negative rank), all of them by their collation keys.
std::vector<const ItemOrder::Item*> InListOrder(const std::vector<const ItemOrder::Item*>& items);

}  // namespace norvanta::qt
