#include "data/substring_finder.h"

#include "data/text.h"

namespace norvanta::data {

// Names that differ only in case and lie next to each other are one stop; the same name met again after another
// matching name is a new stop, since only the last one is remembered.
std::optional<int> SubstringFinder::Next(std::string_view text) {
    const int end = mPlaces->RowCount();
    if (mNext == end) return std::nullopt;
    const std::string wanted = ToLower(text);
    while (mNext != end) {
        const int position = mNext++;
        ToLowerInto(mPlaces->NameAt(mLevel, position, mLevel), mNameLower);
        if (mNameLower.find(wanted) != std::string::npos && mNameLower != mLastFoundLower) {
            mLastFoundLower = mNameLower;
            return position;
        }
    }
    return std::nullopt;
}

}  // namespace norvanta::data
