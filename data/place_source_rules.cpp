/*
 * Turns a source's size into the most its rows may weigh, and a broken rule into the reason as a
 * message. The constructor fixes the limit once, and the inline Check calls Broken only after a
 * row fails.
 */
#include "data/place_source_rules.h"

#include <limits>

namespace norvanta::data {

namespace {

// A size as a person reads it: bytes, kilobytes or megabytes, rounded down.
Message SizeText(std::uint64_t bytes) {
    if (bytes < 10 * 1024) return Message(NORVANTA_TEXT("data", "%1 byte"), bytes);
    // Shifting by 10 divides by 1024 and rounds down, so 20000 bytes shows as 19 KB.
    if (bytes < 10 * 1024 * 1024) return Message(NORVANTA_TEXT("data", "%1 KB"), bytes >> 10);
    return Message(NORVANTA_TEXT("data", "%1 MB"), bytes >> 20);
}

}  // namespace

SourceRules::SourceRules(std::uint64_t sourceBytes) : mSourceBytes(sourceBytes), mMaxWeight(MaxWeight(sourceBytes)) {}

std::uint64_t SourceRules::MaxWeight(std::uint64_t sourceBytes) {
    constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();
    // If 16 * N + kBaseWeight would overflow, the limit becomes the largest value instead of
    // wrapping to a small one.
    if (sourceBytes > (kMost - kBaseWeight) / kWeightPerSourceByte) return kMost;
    // For example, a 1 MB source gives 16 MB + 16 MB = 32 MB.
    return kWeightPerSourceByte * sourceBytes + kBaseWeight;
}

Message SourceRules::Broken(const PlaceValues& values) const {
    for (const std::optional<std::string_view>& value : values) {
        if (value && value->size() > kMaxNameBytes)
            return Message(NORVANTA_TEXT("data", "dà un nome di %1 byte, più dei %2 che il programma legge"),
                           value->size(), kMaxNameBytes);
    }
    // Reached when no name is too long, so the running weight has gone past mMaxWeight.
    return Message(NORVANTA_TEXT("data",
                                 "dà luoghi per più di %1, più di quanto un file di %2 possa contenerne: il "
                                 "file è forse danneggiato"),
                   SizeText(mMaxWeight), SizeText(mSourceBytes));
}

}  // namespace norvanta::data
