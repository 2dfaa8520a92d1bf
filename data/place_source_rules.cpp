#include "data/place_source_rules.h"

#include <limits>

namespace norvanta::data {

namespace {

// A size as a person reads it: bytes, kilobytes or megabytes, rounded down.
std::string SizeText(std::uint64_t bytes) {
    if (bytes < 10 * 1024) return std::to_string(bytes) + " byte";
    if (bytes < 10 * 1024 * 1024) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes >> 20) + " MB";
}

}  // namespace

SourceRules::SourceRules(std::uint64_t sourceBytes) : mSourceBytes(sourceBytes), mMaxWeight(MaxWeight(sourceBytes)) {}

std::uint64_t SourceRules::MaxWeight(std::uint64_t sourceBytes) {
    constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();
    if (sourceBytes > (kMost - kBaseWeight) / kWeightPerSourceByte) return kMost;
    return kWeightPerSourceByte * sourceBytes + kBaseWeight;
}

std::string SourceRules::Broken(const PlaceValues& values) const {
    for (const std::optional<std::string_view>& value : values) {
        if (value && value->size() > kMaxNameBytes)
            return "dà un nome di " + std::to_string(value->size()) + " byte, più dei " +
                   std::to_string(kMaxNameBytes) + " che il programma legge";
    }
    return "dà luoghi per più di " + SizeText(mMaxWeight) + ", più di quanto un file di " + SizeText(mSourceBytes) +
           " possa contenerne: il file è forse danneggiato";
}

}  // namespace norvanta::data
