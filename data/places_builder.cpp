#include "data/places_builder.h"

#include "data/text.h"

#include <limits>
#include <optional>
#include <stdexcept>

namespace norvanta::data {

namespace {

// A value that is already a name as it stands: valid UTF-8 without U+0000, as most are.
bool IsName(std::string_view value) { return value.find('\0') == std::string_view::npos && IsValidUtf8(value); }

}  // namespace

// Rows come mostly grouped by zone, region and province, so a value equal to the name above it takes that name's
// number without a look-up (a name is its own NameOf); any other value is looked up, and copied only when new.
void PlacesBuilder::Add(const PlaceValues& values) {
    if (mRows.size() == static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw std::length_error("more than 2^31 - 1 places");
    Row& row = mRows.emplace_back();
    const Row* above = mRows.size() > 1 ? &mRows[mRows.size() - 2] : nullptr;
    for (std::size_t level = 0; level < values.size(); ++level) {
        const std::string_view text = values[level].value_or(std::string_view());
        if (above != nullptr && text == mMet.Text((*above)[level])) {
            row[level] = (*above)[level];
        } else {
            row[level] = IsName(text) ? mMet.Add(text) : mMet.Add(NameOf(values[level]));
        }
    }
}

Places PlacesBuilder::Build() && {
    Places places(mMet.TakeTexts(), std::move(mRows));
    mRows = {};
    return places;
}

}  // namespace norvanta::data
