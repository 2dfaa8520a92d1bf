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

void NameList::Append(const NameList& other) {
    if (other.mBytes.size() > std::numeric_limits<std::uint32_t>::max() - mBytes.size())
        throw std::length_error("names of more than 4 GiB in all");
    const auto shift = static_cast<std::uint32_t>(mBytes.size());
    mBytes.insert(mBytes.end(), other.mBytes.begin(), other.mBytes.end());
    mEnds.reserve(mEnds.size() + other.mEnds.size());
    for (const std::uint32_t end : other.mEnds) mEnds.push_back(end + shift);
}

}  // namespace norvanta::data
