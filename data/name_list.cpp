#include "data/name_list.h"

#include <limits>
#include <stdexcept>

namespace norvanta::data {

std::uint32_t NameList::Add(std::string_view text) {
    if (text.size() > std::numeric_limits<std::uint32_t>::max() - mBytes.size())
        throw std::length_error("names of more than 4 GiB in all");
    mBytes.insert(mBytes.end(), text.begin(), text.end());
    mEnds.push_back(static_cast<std::uint32_t>(mBytes.size()));
    return static_cast<std::uint32_t>(mEnds.size() - 1);
}

}  // namespace norvanta::data
