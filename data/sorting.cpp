/*
 * Packs the first eight bytes of a text into one integer, the first byte highest, with zeros past
 * the text's end.
 */
#include "data/sorting.h"

namespace norvanta::data {

std::uint64_t HeadOf(std::string_view text) {
    std::uint64_t head = 0;
    // For "ab", the bytes 0x61 and 0x62 are shifted in, then six zeros: 0x6162000000000000.
    for (std::size_t k = 0; k < 8; ++k) head = head << 8 | (k < text.size() ? static_cast<unsigned char>(text[k]) : 0u);
    return head;
}

}  // namespace norvanta::data
