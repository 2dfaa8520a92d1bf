#include "data/sorting.h"

namespace norvanta {

std::uint64_t HeadOf(std::string_view text) {
    std::uint64_t head = 0;
    for (std::size_t k = 0; k < 8; ++k) head = head << 8 | (k < text.size() ? static_cast<unsigned char>(text[k]) : 0u);
    return head;
}

std::vector<int> CountingSort(const std::vector<int>& items, const std::vector<int>& key, int keyCount) {
    std::vector<int> start(static_cast<std::size_t>(keyCount) + 1);
    for (int item : items) ++start[static_cast<std::size_t>(key[static_cast<std::size_t>(item)]) + 1];
    for (std::size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
    std::vector<int> sorted(items.size());
    for (int item : items)
        sorted[static_cast<std::size_t>(start[static_cast<std::size_t>(key[static_cast<std::size_t>(item)])]++)] = item;
    return sorted;
}

}  // namespace norvanta
