// Two pieces of sorting that the place model and the lists' order share.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace norvanta {

// The first eight bytes of text as one big-endian integer, zeros past its end: of two texts whose heads differ,
// the smaller head belongs to the text first by code unit (a text that ends sooner sorts as if padded with
// U+0000). Equal heads say nothing of the bytes after the eighth.
std::uint64_t HeadOf(std::string_view text);

// items in ascending order of key[item], each key below keyCount; items of equal keys stay in the order given.
std::vector<int> CountingSort(const std::vector<int>& items, const std::vector<int>& key, int keyCount);

}  // namespace norvanta
