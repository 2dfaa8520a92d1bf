/*
 * Stores texts back to back in one byte buffer with each text's end offset, so a text's number
 * indexes its end and offsets fit in 32 bits.
 */
#include "data/name_list.h"

#include <limits>
#include <stdexcept>

namespace norvanta::data {

std::uint32_t NameList::Add(std::string_view text) {
    // Comparing against the remaining room keeps the check from overflowing.
    if (text.size() > std::numeric_limits<std::uint32_t>::max() - mBytes.size())
        throw std::length_error("names of more than 4 GiB in all");
    mBytes.insert(mBytes.end(), text.begin(), text.end());
    mEnds.push_back(static_cast<std::uint32_t>(mBytes.size()));
    return static_cast<std::uint32_t>(mEnds.size() - 1);
}

NameList NameList::OfSize(std::size_t texts, std::size_t bytes) {
    if (bytes > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("names of more than 4 GiB in all");
    NameList list;
    list.mBytes.resize(bytes);
    list.mEnds.resize(texts);
    return list;
}

}  // namespace norvanta::data
