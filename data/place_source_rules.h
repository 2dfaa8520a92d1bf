// What a source of places may give: the rules every reader of the program applies (our SQLite files, the Access
// reader's reply) and norvanta-mkdb too, which so writes only files the program reads. They bound what a damaged or
// hostile file can make the program hold, and they grow with the file, so that a genuine file of any size is read
// whole: no rule counts places.
#pragma once

#include "data/message.h"
#include "data/row_sink.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace norvanta::data {

// The longest name, in bytes: far beyond any place's name, it bounds a single value.
inline constexpr std::size_t kMaxNameBytes = 1'000'000;

// The rows of a source weigh their names' bytes and kRowWeight bytes each, about what a row of four empty names
// takes in a file. A source of N bytes may give rows that weigh kWeightPerSourceByte * N + kBaseWeight at most: a
// query may give a name on many rows that the file keeps once (a region's name on each of its cities), and a small
// file's query may spell out names of its own, up to kBaseWeight.
inline constexpr std::uint64_t kRowWeight = 16;
inline constexpr std::uint64_t kWeightPerSourceByte = 16;
inline constexpr std::uint64_t kBaseWeight = 16 << 20;

// The rules applied to the rows of one source, as they come.
class SourceRules {
public:
    // sourceBytes is the size of what the rows come from.
    explicit SourceRules(std::uint64_t sourceBytes);

    // Counts the next row in. Returns why the source breaks a rule with it, as the rest of a sentence that names
    // the source ("dà un nome di 1000001 byte, più dei 1000000 che il programma legge"); nothing while the source
    // keeps to them.
    std::optional<Message> Check(const PlaceValues& values) {
        // Inline, the usual row costs the reading thread a few additions (as a call, 12 ms of its processor time
        // at a million places; see ReadValue in sqlite_places.cpp for what it wins with the rest).
        std::uint64_t weight = mWeight + kRowWeight;
        bool fits = true;
        for (const std::optional<std::string_view>& value : values) {
            if (!value) continue;
            fits &= value->size() <= kMaxNameBytes;
            weight += value->size();
        }
        mWeight = weight;
        if (fits && weight <= mMaxWeight) [[likely]]
            return std::nullopt;
        return Broken(values);
    }

    // The most the rows of a source of sourceBytes may weigh.
    static std::uint64_t MaxWeight(std::uint64_t sourceBytes);

private:
    // Why the row just counted in breaks a rule.
    Message Broken(const PlaceValues& values) const;

    std::uint64_t mSourceBytes;
    std::uint64_t mMaxWeight;
    std::uint64_t mWeight = 0;
};

}  // namespace norvanta::data
