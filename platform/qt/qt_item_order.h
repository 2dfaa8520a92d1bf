// The order of the lists' items, as a person reading Italian expects it whatever the process's locale: alphabetical
// by QCollator (it_IT), ignoring case; equal items in the order they were added.
//
// Collating is the costly part, so each distinct name is ranked among all the names once; a list's items are then
// ordered by their ranks (data::ListOrder), without a text compared. The ranks depend on the names alone.
#pragma once

#include "data/list_order.h"
#include "data/places.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace norvanta::qt {

// The rank of each of count names, which nameAt gives as valid UTF-8: 0 for the first in the order above, one
// more for each next name that the collator does not find equal to the one before it. Fastest for names that come
// ascending by code unit (as the places keep them), since that order is mostly the collator's. Any thread: each
// call has a collator of its own.
std::vector<int> RanksInListOrder(int count, const std::function<std::string_view(int)>& nameAt);

// The lists' order for the places' names.
std::shared_ptr<const data::ListOrder> MakeListOrder(std::shared_ptr<const data::Places> places);

}  // namespace norvanta::qt
